#pragma once

#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace jw {

// The particle effects a board asks for, named as the controller's effect templates.
enum class TileEffect {
    bambooEffect,
    circleEffect,
    characterEffect,
    redDragonEffect,
    whiteDragonEffect,
    greenDragonEffect,
    flowerEffect,
    seasonEffect,
    windEffect,
    sleepEffect,
    christmasRedEffect,
    christmasBlueEffect,
    christmasGreenEffect,
    christmasYellowEffect,
    christmasPurpleEffect
};

// The sounds a board asks for by name; the sound player maps them to its own values of the same names.
enum class BoardSound { sleeping, badtile, xmasbadtile, win2 };

// The effects of a removed pair, from the kind of the tile touched second: every row of the table that
// applies, the Christmas column in the Christmas variant.
std::vector<TileEffect> PairEffects(std::string_view kind, bool christmas);

// What the board asks of its screen: effects, sounds, tints, buttons and the end of a puzzle. The screen's
// components carry it out; tests record it.
class BoardFeedback {
  public:
    virtual ~BoardFeedback() = default;
    // An effect at the tile's effect position; `halfTurn` turns it half a turn about the vertical axis.
    virtual void CreateEffect(TileEffect effect, int tile, bool halfTurn) = 0;
    virtual void PlaySound(BoardSound sound) = 0;
    // The sound of a removed pair, which the sound player chooses from the kind of the tile touched second.
    virtual void PlayPairSound(std::string_view kind) = 0;
    virtual void SetTileColor(int tile, Color color) = 0;
    virtual void SetUndoButtonUsable(bool usable) = 0;
    virtual void SetRedoButtonUsable(bool usable) = 0;
    // The timed reshuffle, exactly as the reshuffle button starts it.
    virtual void StartReshuffle() = 0;
    // A tutorial pair was removed: the tutorial checks whether its puzzle is done.
    virtual void OnboardingPairRemoved() = 0;
    // The board is cleared, in this order: the placed tiles are destroyed, the level-end events sent, then
    // the end-of-puzzle dialog opened.
    virtual void DestroyPlacedTiles() = 0;
    virtual void SendLevelEndEvents() = 0;
    virtual void ShowEndOfGameDialog() = 0;
};

}  // namespace jw
