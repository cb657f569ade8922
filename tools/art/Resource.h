#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace jw::art {

// Pictures are drawn in base units and written at twice that size for high-density screens.
inline constexpr int kPixelsPerUnit = 2;

// Borders of a nine-slice picture in pixels: the corners keep their size, the edges and the middle stretch.
struct NineSlice {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Resource {
    std::string path;   // as the game looks it up, without extension: "Tiles/Classic/bamboo_1"
    std::string group;  // the build step that writes it
    int width = 0;      // base units
    int height = 0;
    std::function<void(cairo_t*)> draw;  // paints in base units on a transparent picture
    NineSlice slices{};
    bool sliced = false;
    std::string note;  // what it shows, for the manifest

    int PixelWidth() const { return width * kPixelsPerUnit; }
    int PixelHeight() const { return height * kPixelsPerUnit; }
};

using ResourceList = std::vector<Resource>;

}  // namespace jw::art
