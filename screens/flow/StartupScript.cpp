/*
 * Decides what follows the start-up screen. OpenFirstScreen can leave a request in the session
 * before the script's delay runs out; OpenLastMainMenu then settles the look, works out its menu,
 * lets a registered requested screen take the menu's place, and fades there. The look is written
 * before the fade, so the next screen finds it set.
 */
#include "screens/flow/StartupScript.h"

#include <utility>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/flow/Navigation.h"
#include "screens/levels/LevelTexts.h"

namespace jw {

void StartupScript::Awake() {
    if (universalAnalytics) universalAnalytics->Destroy();
}

void StartupScript::Start() {
    Invoke(kDelaySeconds, [this] { OpenLastMainMenu(); });
}

void StartupScript::OpenLastMainMenu() {
    GameLook& look = engine().session().Get<GameLook>();
    look.SetGameTypePair(GameTypes::classic);
    int last = engine().settings().Get(setting::LastGameType);
    if (last == static_cast<int>(GameTypes::armahjong)) {
        look.SetARGameType(true);
    } else {
        // Any value other than the four looks opens the classic menu.
        look.SetGameTypePair(GameTypeFromInt(last));
    }
    // A build without the look's main screen starts in the classic look.
    if (!engine().HasScreen(MainScreenOf(look.gameType))) look.SetGameTypePair(GameTypes::classic);
    // Read from the look after the fallback above, so menu and look agree.
    std::string screen = MainScreenOf(look.gameType);
    const std::string firstScreen = std::exchange(engine().session().Get<FirstScreen>().name, {});
    if (!firstScreen.empty() && engine().HasScreen(firstScreen)) {
        // For example, "BarnyardLevelsScene" switches to barnyard, while "OnboardingScene" matches
        // no prefix and keeps the look settled above.
        if (firstScreen.starts_with("Barnyard")) look.SetGameTypePair(GameTypes::barnyard);
        if (firstScreen.starts_with("Remastered")) look.SetGameTypePair(GameTypes::remastered);
        if (firstScreen.starts_with("Classic")) look.SetGameTypePair(GameTypes::classic);
        screen = firstScreen;
    } else if (!firstScreen.empty()) {
        DebugLog("No screen " + firstScreen + " to open: the main menu opens");
    }
    FadeToScreen(engine(), screen);
}

void OpenFirstScreen(Engine& engine, const std::string& screen, std::optional<int> chapter,
                     std::optional<int> level) {
    engine.session().Get<FirstScreen>().name = screen;
    Road& road = engine.session().Get<Road>();
    // An absent chapter or level leaves the road's value as it was; the page changes only with a
    // level that is given.
    if (chapter) road.puzzle.chapter = *chapter;
    if (level) {
        road.puzzle.level = *level;
        road.levelsPage = PageOfLevel(*level);
    }
}

}  // namespace jw
