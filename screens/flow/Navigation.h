#pragma once

#include <string>

#include "board/GameLook.h"
#include "board/Road.h"
#include "platform/Engine.h"

namespace jw {

// Every navigation between screens goes through the fade: opaque black at speed 3, a third of a second for
// each half. False when a fade is already under way (the second request is dropped).
bool FadeToScreen(Engine& engine, const std::string& screen);
// The same, to the main menu of the look being played when `screen` is not registered (a level list that
// a build does not have yet).
bool FadeToScreenOrMainMenu(Engine& engine, const std::string& screen);
// `puzzle` (the current one again, or the next) on the game screen of the look being played; the
// augmented-reality look replays on the classic screen and keeps its game type.
bool FadeToReplayScreen(Engine& engine, const PuzzleChoice& puzzle);

// The screens of the player's road for the look of `type`. Each writes the `gameType` and `style` pair of
// `look` first, so the next screen finds them set; a type outside the looks counts as classic.
std::string EnterChaptersScreen(GameLook& look, GameTypes type);
std::string EnterTutorialScreen(GameLook& look, GameTypes type);
// The chapter list's way on: the level list, or in the remastered look its game screen.
std::string EnterLevelsScreenFromChapters(GameLook& look, GameTypes type);
std::string EnterLevelsScreen(GameLook& look, GameTypes type);
std::string EnterGameScreen(GameLook& look, GameTypes type);
std::string EnterMainScreen(GameLook& look, GameTypes type);

}  // namespace jw
