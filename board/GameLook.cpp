/*
 * Keeps the game family, its drawing style and its screen names in step. Plain numbers enter
 * through GameTypeFromInt, which SetGameTypePair, MainScreenOf and GameScreenOf also apply to
 * their argument, so a stray value ends up as classic in all three.
 */
#include "board/GameLook.h"

namespace jw {

GameTypes GameTypeFromInt(int value) {
    // The range test precedes the cast: 3 becomes armahjong, while 4 or -1 becomes classic.
    if (value < 0 || value > 3) return GameTypes::classic;
    return static_cast<GameTypes>(value);
}

Styles StyleOfGameType(GameTypes type) {
    switch (type) {
        case GameTypes::remastered: return Styles::remastered;
        case GameTypes::barnyard: return Styles::barnyard;
        case GameTypes::armahjong: return Styles::remastered;
        case GameTypes::classic: break;
    }
    // Reached for classic and for a value that matches no case.
    return Styles::classic;
}

void GameLook::SetGameTypePair(GameTypes type) {
    // The checked value is stored first and the style is derived from it, so a stray argument
    // cannot leave the two disagreeing.
    gameType = GameTypeFromInt(static_cast<int>(type));
    style = StyleOfGameType(gameType);
}

void GameLook::SetARGameType(bool atStartup) {
    gameType = GameTypes::armahjong;
    // Later in a run the style stays: a classic board keeps Styles::classic while gameType reads
    // armahjong.
    if (atStartup) style = Styles::remastered;
}

std::string MainScreenOf(GameTypes type) {
    switch (GameTypeFromInt(static_cast<int>(type))) {
        case GameTypes::remastered: return "RemasteredMahjongMainScene";
        case GameTypes::barnyard: return "BarnyardMahjongMainScene";
        case GameTypes::armahjong: return "JadewellAR";
        case GameTypes::classic: break;
    }
    return "ClassicMahjongMainScene";
}

std::string GameScreenOf(GameTypes type) {
    switch (GameTypeFromInt(static_cast<int>(type))) {
        case GameTypes::remastered: return "RemasteredMahjongGameScene";
        case GameTypes::barnyard: return "BarnyardMahjongGameScene";
        // The augmented-reality screen carries its own board.
        case GameTypes::armahjong: return "JadewellAR";
        case GameTypes::classic: break;
    }
    return "ClassicMahjongGameScene";
}

std::string_view NameOf(GameTypes value) {
    switch (value) {
        case GameTypes::classic: return "classic";
        case GameTypes::remastered: return "remastered";
        case GameTypes::barnyard: return "barnyard";
        case GameTypes::armahjong: return "armahjong";
    }
    return "unknown";
}

std::string_view NameOf(Styles value) {
    switch (value) {
        case Styles::remastered: return "remastered";
        case Styles::classic: return "classic";
        case Styles::barnyard: return "barnyard";
    }
    return "unknown";
}

}  // namespace jw
