/*
 * Chooses the effects of a removed pair by searching the tile's kind for the name parts in a
 * table. Each row holds a plain and a Christmas effect, so both variants share the same matching.
 */
#include "board/BoardFeedback.h"

#include <array>

namespace jw {

namespace {

struct EffectRow {
    std::string_view part;
    TileEffect plain;
    TileEffect christmas;
};

// The dragons have a row per colour because their plain effects differ, though all three share the
// yellow Christmas one.
constexpr std::array<EffectRow, 9> kEffectRows = {{
    {"bamboo", TileEffect::bambooEffect, TileEffect::christmasRedEffect},
    {"dragon_red", TileEffect::redDragonEffect, TileEffect::christmasYellowEffect},
    {"dragon_green", TileEffect::greenDragonEffect, TileEffect::christmasYellowEffect},
    {"dragon_white", TileEffect::whiteDragonEffect, TileEffect::christmasYellowEffect},
    {"character", TileEffect::characterEffect, TileEffect::christmasBlueEffect},
    {"circle", TileEffect::circleEffect, TileEffect::christmasGreenEffect},
    {"flower", TileEffect::flowerEffect, TileEffect::christmasPurpleEffect},
    {"season", TileEffect::seasonEffect, TileEffect::christmasPurpleEffect},
    {"wind", TileEffect::windEffect, TileEffect::christmasPurpleEffect},
}};

}  // namespace

std::vector<TileEffect> PairEffects(std::string_view kind, bool christmas) {
    std::vector<TileEffect> effects;
    for (const EffectRow& row : kEffectRows) {
        // The part may stand anywhere in the kind: "bamboo_3" gives bambooEffect. The search goes
        // on after a match, and a kind that matches no row gives an empty list.
        if (kind.find(row.part) != std::string_view::npos)
            effects.push_back(christmas ? row.christmas : row.plain);
    }
    return effects;
}

}  // namespace jw
