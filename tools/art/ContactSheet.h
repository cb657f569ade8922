#pragma once

#include "tools/art/Resource.h"

#include <filesystem>

namespace jw::art {

// A grid of the pictures, each scaled to `cellHeight` pixels high and named below, on a neutral backdrop
// that shows transparent edges. False when the sheet could not be written.
bool WriteContactSheet(const ResourceList& resources, double cellHeight, int columns,
                       const std::filesystem::path& file);

}  // namespace jw::art
