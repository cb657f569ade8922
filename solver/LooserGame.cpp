/*
 * Finds a closed part of the standing tiles with a worklist: each tile taken up names what it
 * needs, and what is not yet held joins both the part and the list.
 */
#include "solver/LooserGame.h"

namespace jw {

namespace {

// No tile when one of `held` already blocks `tile`, else one tile that does (or one on each side).
TileBits BlockersToAdd(const FreeTileMasks& masks, int tile, const TileBits& standing, const TileBits& held) {
    const TileBits covers = masks.Covers(tile) & standing;
    if (covers.Any()) {
        return covers.Intersects(held) ? TileBits{} : TileBits::Only(covers.First());
    }
    TileBits added;
    for (const TileBits* side : {&masks.SideA(tile), &masks.SideB(tile)}) {
        const TileBits onSide = *side & standing;
        // First() needs a tile here: the caller asks only about blocked tiles, so with no cover
        // standing both sides hold one.
        if (!onSide.Intersects(held)) {
            added.Set(onSide.First());
        }
    }
    return added;
}

}  // namespace

TileBits HeldTogetherFrom(const FreeTileMasks& masks, const std::vector<TileBits>& partners, int seed,
                          const TileBits& standing) {
    TileBits held = TileBits::Only(seed);
    TileBits toDo = held;
    while (toDo.Any()) {
        const int tile = toDo.First();
        toDo.Reset(tile);
        const TileBits needed = masks.IsFree(tile, standing) ? partners[tile] & standing
                                                             : BlockersToAdd(masks, tile, standing, held);
        // Only tiles new to the part are queued, so each is taken up once and the loop ends.
        toDo = toDo | needed.Without(held);
        held = held | needed;
    }
    return held;
}

}  // namespace jw
