#pragma once

#include <array>
#include <string_view>

namespace jw {

// The 42 faces of a tile set. An object name is one of these followed by two characters that tell the copies
// of a face apart.
inline constexpr std::array<std::string_view, 42> kTileKinds = {
    "bamboo_1",      "bamboo_2",    "bamboo_3",      "bamboo_4",      "bamboo_5",      "bamboo_6",
    "bamboo_7",      "bamboo_8",    "bamboo_9",      "character_1",   "character_2",   "character_3",
    "character_4",   "character_5", "character_6",   "character_7",   "character_8",   "character_9",
    "circle_1",      "circle_2",    "circle_3",      "circle_4",      "circle_5",      "circle_6",
    "circle_7",      "circle_8",    "circle_9",      "dragon_red",    "dragon_green",  "dragon_white",
    "wind_east",     "wind_north",  "wind_west",     "wind_south",    "flower_bambou", "flower_chrysanthemum",
    "flower_orchid", "flower_plum", "season_autumn", "season_spring", "season_summer", "season_winter"};

// `mytag`: the object name without its last two characters ("" for a name shorter than that).
std::string_view KindOfName(std::string_view objectName);

// The match class of a kind, by the ordered tests of the tile set: 1-9 bamboo, 11-19 characters, 21-29
// circles, 31-33 dragons, 40 flowers, 41 seasons, 50-53 winds. Two kinds match exactly when their numbers
// are equal.
int TileNumberOfKind(std::string_view kind);

// Equal kinds match, and so do any two flowers and any two seasons.
bool KindsMatch(std::string_view firstKind, std::string_view secondKind);

}  // namespace jw
