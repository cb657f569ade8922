#pragma once

#include <string>
#include <string_view>

namespace jw {

enum class GameTypes { classic = 0, remastered = 1, barnyard = 2, armahjong = 3 };
enum class Styles { remastered = 0, classic = 1, barnyard = 2 };

// The look of this run: the game family the player chose, the style its boards and dialogs are drawn in,
// and the pause menu's two switches. Every screen of the run reads the same one from the engine's session.
struct GameLook {
    GameTypes gameType = GameTypes::classic;
    Styles style = Styles::classic;
    bool showEffects = true;
    bool showTimer = true;

    // Every writer of the game family goes through here: it writes `gameType` and the `style` that belongs
    // with it (a value outside 0..3 counts as classic).
    void SetGameTypePair(GameTypes type);
    // The augmented-reality look keeps the style it has, except at start-up where it takes remastered.
    void SetARGameType(bool atStartup);
};

Styles StyleOfGameType(GameTypes type);
GameTypes GameTypeFromInt(int value);

// The main and game screens of a game family.
std::string MainScreenOf(GameTypes type);
std::string GameScreenOf(GameTypes type);

// Names of the enumeration members, for the headless driver and the dump.
std::string_view NameOf(GameTypes value);
std::string_view NameOf(Styles value);

}  // namespace jw
