#pragma once

#include <string>

namespace jw {

class Engine;

// Fades to a leaderboard screen or a weekly list in the style of the game type being played: the classic
// and barnyard types take their own style, the others keep the one they have.
bool FadeToOnlineScreen(Engine& engine, const std::string& screen);

}  // namespace jw
