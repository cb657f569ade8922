#pragma once

#include <vector>

#include "solver/FreeTileMasks.h"
#include "solver/TileBits.h"

namespace jw {

// The looser game: a free tile may leave alone once some tile it may still pair with (`partners`) has been
// free. Any winning line of the real game is one of the looser game too, and leaving never hurts in it, so
// letting whatever can leave leave decides it, from any point a run of it reaches: `standing` tiles, of
// which `known` have been free. Gives the tiles left standing. `leaves(tile, step, standing)` hears of each
// tile as it leaves, with the tiles still standing, and ends the run as cleared by returning true;
// `freed(tile, step)` hears of each tile when it is first free; a step counts the tiles gone before.
template <typename Leaves, typename Freed>
TileBits PlayLooserGame(const FreeTileMasks& masks, const std::vector<TileBits>& partners, TileBits standing,
                        TileBits known, Leaves&& leaves, Freed&& freed) {
    TileBits pending = known & standing;
    int step = 0;
    while (pending.Any()) {
        const int tile = pending.First();
        pending.Reset(tile);
        if (!standing.Test(tile) || !partners[tile].Intersects(known)) {
            continue;
        }
        standing.Reset(tile);
        if (leaves(tile, step, standing)) {
            return {};
        }
        ++step;
        (masks.HeldBy(tile) & standing).Without(known).ForEach([&](int held) {
            if (masks.IsFree(held, standing)) {
                known.Set(held);
                pending.Set(held);
                pending = pending | (partners[held] & known & standing);
                freed(held, step);
            }
        });
    }
    return standing;
}

// A part of the standing tiles that a failed run of the looser game left, grown from one free standing
// tile: a free tile brings in the standing tiles it may pair with (`partners`), a blocked one a standing tile
// that blocks it, unless the part holds one already (one on each side when only its sides block it). Each
// tile of the part is then blocked by others of the part, or free with partners only among them.
TileBits HeldTogetherFrom(const FreeTileMasks& masks, const std::vector<TileBits>& partners, int seed,
                          const TileBits& standing);

}  // namespace jw
