#pragma once

#include "tools/art/PaintedTexts.h"
#include "tools/art/Resource.h"

#include <ostream>

namespace jw::art {

// Every picture the classic and barnyard looks use, localized ones once per language of `texts`.
ResourceList AllResources(const PaintedTexts& texts);

ResourceList InGroup(const ResourceList& resources, const std::string& group);

// The manifest the screens and the asset check read: one row per resource, the language folder of localized
// pictures written as "{lang}".
void WriteManifest(const ResourceList& resources, std::ostream& out);

}  // namespace jw::art
