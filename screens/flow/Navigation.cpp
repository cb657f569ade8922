/*
 * Chooses which screen comes next and brings the game's look into step with it. The Enter
 * functions write the look's pair and hand back a screen name, but start no fade: the caller
 * passes the name on, so the look has changed even when the fade is then refused. The FadeTo
 * functions do ask for the fade and report whether it was accepted.
 */
#include "screens/flow/Navigation.h"

#include "board/GameLook.h"
#include "board/RoadFade.h"
#include "platform/Log.h"

namespace jw {

namespace {

// The look of a screen of the road: the remastered and barnyard looks have their own screens, every other
// type takes the classic ones (and the classic pair).
GameTypes EnterLook(GameLook& look, GameTypes type) {
    type = GameTypeFromInt(static_cast<int>(type));
    // The augmented-reality type is among those that become classic here, so a road entered with
    // it stores classic as the pair.
    if (type != GameTypes::remastered && type != GameTypes::barnyard) type = GameTypes::classic;
    look.SetGameTypePair(type);
    return type;
}

}  // namespace

bool FadeToScreen(Engine& engine, const std::string& screen) {
    return engine.fade().FadeToScreen(screen);
}

std::string EnterChaptersScreen(GameLook& look, GameTypes type) {
    switch (EnterLook(look, type)) {
        case GameTypes::remastered: return "RemasteredChaptersScene";
        case GameTypes::barnyard: return "BarnyardChaptersScene";
        default: return "ClassicChaptersScene";
    }
}

std::string EnterTutorialScreen(GameLook& look, GameTypes type) {
    // The remastered look has no tutorial of its own.
    if (EnterLook(look, type) == GameTypes::remastered) return "RemasteredChaptersScene";
    return "OnboardingScene";
}

std::string EnterLevelsScreenFromChapters(GameLook& look, GameTypes type) {
    if (EnterLook(look, type) == GameTypes::remastered) return "RemasteredMahjongGameScene";
    // EnterLook runs a second time in here with the same type, which only writes the same pair
    // again.
    return EnterLevelsScreen(look, type);
}

std::string EnterLevelsScreen(GameLook& look, GameTypes type) {
    switch (EnterLook(look, type)) {
        case GameTypes::remastered: return "RemasteredLevelSelectScene";
        case GameTypes::barnyard: return "BarnyardLevelsScene";
        default: return "ClassicLevelSelectScene";
    }
}

std::string EnterGameScreen(GameLook& look, GameTypes type) {
    return GameScreenOf(EnterLook(look, type));
}

std::string EnterMainScreen(GameLook& look, GameTypes type) {
    return MainScreenOf(EnterLook(look, type));
}

bool FadeToReplayScreen(Engine& engine, const PuzzleChoice& puzzle) {
    GameLook& look = engine.session().Get<GameLook>();
    const GameTypes type = look.gameType;
    if (type == GameTypes::armahjong) return FadeToPuzzle(engine, puzzle, GameScreenOf(GameTypes::classic));
    // Only this path writes the pair; the augmented-reality path above leaves the look untouched.
    look.SetGameTypePair(type);
    return FadeToPuzzle(engine, puzzle, GameScreenOf(type));
}

bool FadeToScreenOrMainMenu(Engine& engine, const std::string& screen) {
    if (engine.HasScreen(screen)) return FadeToScreen(engine, screen);
    DebugLog("No screen " + screen + "; going to the main menu");
    // The fallback reads the game type as it stands now, so a look written by an Enter function
    // just before also decides the menu.
    return FadeToScreen(engine, MainScreenOf(engine.session().Get<GameLook>().gameType));
}

}  // namespace jw
