#pragma once

#include "tools/art/Resource.h"

#include <filesystem>

namespace jw::art {

// The picture at its pixel size; the caller destroys the surface.
cairo_surface_t* RenderResource(const Resource& resource);

// Writes "<folder>/<path>.png", creating the folders on the way. False when the file could not be written.
bool WriteResource(const Resource& resource, const std::filesystem::path& folder);

// Writes every resource, spread over `threads` workers; returns how many failed.
int WriteResources(const ResourceList& resources, const std::filesystem::path& folder, int threads);

}  // namespace jw::art
