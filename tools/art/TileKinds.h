#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Resource.h"

namespace jw::art {

enum class Suit { Bamboo, Character, Circle, Dragon, Wind, Flower, Season };

// One of the 42 faces: its kind name, as tile objects are named, and its place within the suit (1 to 9 for
// the numbered suits, 0 up for the others in the order of the lists below).
struct TileKind {
    std::string name;
    Suit suit;
    int index;
};

// Dragons: red, green, white. Winds: east, south, west, north. Flowers: plum, orchid, chrysanthemum, bamboo.
// Seasons: spring, summer, autumn, winter.
const std::vector<TileKind>& AllTileKinds();

// The 42 face pictures of one look ("Classic" -> "Tiles/Classic/<kind>"), each drawn by `draw`.
ResourceList TileFaceResources(const std::string& look, const std::string& group, int width, int height,
                               std::function<void(cairo_t*, const TileKind&)> draw);

}  // namespace jw::art
