#pragma once

#include "tools/art/Resource.h"

#include <functional>
#include <string>

namespace jw::art {

// Landscape backdrops, drawn at 960 x 540 base units (1920 x 1080 pixels) to cover any screen.
inline constexpr int kBackdropWidth = 960;
inline constexpr int kBackdropHeight = 540;

using Scene = std::function<void(cairo_t*)>;
Resource MakeBackdrop(const std::string& path, const std::string& note, Scene scene);

// The eleven game backgrounds "Backgrounds/Classic/Bg1" to "Bg11" (8 to 11 are the Christmas scenes), six
// chapter backdrops, the main menu and the tutorial backdrop.
ResourceList ClassicBackdropResources();

// The barnyard game background, six chapter backdrops, the main menu and the tutorial backdrop.
ResourceList BarnyardBackdropResources();

// The tutorial mascots: the classic panda and the barnyard farmer boy.
ResourceList MascotResources();

}  // namespace jw::art
