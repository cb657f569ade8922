/*
 * Builds the table of tile faces once and turns it into drawable resources for a given look. The
 * table's order is also the order of the resulting list, and its names become the last part of
 * each path. Drawing is deferred: a resource only carries a closure that calls the look's painter
 * with its kind.
 */
#include "tools/art/TileKinds.h"

#include <cctype>

namespace jw::art {

namespace {

std::vector<TileKind> MakeKinds() {
    std::vector<TileKind> kinds;
    const std::pair<const char*, Suit> numbered[] = {
        {"bamboo_", Suit::Bamboo}, {"character_", Suit::Character}, {"circle_", Suit::Circle}};
    for (const auto& [prefix, suit] : numbered) {
        for (int digit = 1; digit <= 9; ++digit) {
            kinds.push_back({prefix + std::to_string(digit), suit, digit});
        }
    }
    // Here the index is the position in the list, from 0. These 15 faces and the 27 numbered ones
    // make 42.
    const std::pair<std::vector<const char*>, Suit> honours[] = {
        {{"dragon_red", "dragon_green", "dragon_white"}, Suit::Dragon},
        {{"wind_east", "wind_south", "wind_west", "wind_north"}, Suit::Wind},
        {{"flower_plum", "flower_orchid", "flower_chrysanthemum", "flower_bambou"}, Suit::Flower},
        {{"season_spring", "season_summer", "season_autumn", "season_winter"}, Suit::Season}};
    for (const auto& [names, suit] : honours) {
        for (int i = 0; i < int(names.size()); ++i) {
            kinds.push_back({names[i], suit, i});
        }
    }
    return kinds;
}

}  // namespace

const std::vector<TileKind>& AllTileKinds() {
    // Built on the first call, and safely so with several threads; the returned reference stays
    // valid until the program ends.
    static const std::vector<TileKind> kinds = MakeKinds();
    return kinds;
}

ResourceList TileFaceResources(const std::string& look, const std::string& group, int width, int height,
                               std::function<void(cairo_t*, const TileKind&)> draw) {
    std::string lowerLook = look;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lowerLook) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ResourceList list;
    for (const TileKind& kind : AllTileKinds()) {
        Resource tile;
        tile.path = "Tiles/" + look + "/" + kind.name;
        tile.group = group;
        tile.width = width;
        tile.height = height;
        tile.note = lowerLook + " tile face";
        // Captures copies, since the closure runs after this function's parameters are gone.
        tile.draw = [draw, kind](cairo_t* cr) { draw(cr, kind); };
        list.push_back(std::move(tile));
    }
    return list;
}

}  // namespace jw::art
