#include "screens/flow/Navigation.h"

#include "board/GamePlay.h"
#include "board/RoadFade.h"
#include "platform/Log.h"

namespace jw {

namespace {

// The look of a screen of the road: the remastered and barnyard looks have their own screens, every other
// type takes the classic ones (and the classic pair).
GameTypes EnterLook(GameTypes type) {
    type = GameTypeFromInt(static_cast<int>(type));
    if (type != GameTypes::remastered && type != GameTypes::barnyard) type = GameTypes::classic;
    GamePlay::SetGameTypePair(type);
    return type;
}

}  // namespace

bool FadeToScreen(Engine& engine, const std::string& screen) {
    return engine.fade().FadeToScreen(screen);
}

std::string EnterChaptersScreen(GameTypes type) {
    switch (EnterLook(type)) {
        case GameTypes::remastered: return "RemasteredChaptersScene";
        case GameTypes::barnyard: return "BarnyardChaptersScene";
        default: return "ClassicChaptersScene";
    }
}

std::string EnterTutorialScreen(GameTypes type) {
    // The remastered look has no tutorial of its own.
    if (EnterLook(type) == GameTypes::remastered) return "RemasteredChaptersScene";
    return "OnboardingScene";
}

std::string EnterLevelsScreenFromChapters(GameTypes type) {
    if (EnterLook(type) == GameTypes::remastered) return "RemasteredMahjongGameScene";
    return EnterLevelsScreen(type);
}

std::string EnterLevelsScreen(GameTypes type) {
    switch (EnterLook(type)) {
        case GameTypes::remastered: return "RemasteredLevelSelectScene";
        case GameTypes::barnyard: return "BarnyardLevelsScene";
        default: return "ClassicLevelSelectScene";
    }
}

std::string EnterGameScreen(GameTypes type) {
    return GamePlay::GameScreenOf(EnterLook(type));
}

std::string EnterMainScreen(GameTypes type) {
    return GamePlay::MainScreenOf(EnterLook(type));
}

bool FadeToReplayScreen(Engine& engine, const PuzzleChoice& puzzle) {
    const GameTypes type = GamePlay::gameType;
    if (type == GameTypes::armahjong)
        return FadeToPuzzle(engine, puzzle, GamePlay::GameScreenOf(GameTypes::classic));
    GamePlay::SetGameTypePair(type);
    return FadeToPuzzle(engine, puzzle, GamePlay::GameScreenOf(type));
}

bool FadeToScreenOrMainMenu(Engine& engine, const std::string& screen) {
    if (engine.HasScreen(screen)) return FadeToScreen(engine, screen);
    DebugLog("No screen " + screen + "; going to the main menu");
    return FadeToScreen(engine, GamePlay::MainScreenOf(GamePlay::gameType));
}

}  // namespace jw
