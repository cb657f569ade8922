#include "screens/flow/StartupScript.h"

#include "board/GamePlay.h"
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
    GamePlay::SetGameTypePair(GameTypes::classic);
    int last = engine().settings().Get(setting::LastGameType);
    if (last == static_cast<int>(GameTypes::armahjong)) {
        GamePlay::SetARGameType(true);
    } else {
        // Any value other than the four looks opens the classic menu.
        GamePlay::SetGameTypePair(GameTypeFromInt(last));
    }
    // A build without the look's main screen starts in the classic look.
    if (!engine().HasScreen(GamePlay::MainScreenOf(GamePlay::gameType)))
        GamePlay::SetGameTypePair(GameTypes::classic);
    std::string screen = GamePlay::MainScreenOf(GamePlay::gameType);
    if (!firstScreen.empty() && engine().HasScreen(firstScreen)) {
        if (firstScreen.starts_with("Barnyard")) GamePlay::SetGameTypePair(GameTypes::barnyard);
        if (firstScreen.starts_with("Remastered")) GamePlay::SetGameTypePair(GameTypes::remastered);
        if (firstScreen.starts_with("Classic")) GamePlay::SetGameTypePair(GameTypes::classic);
        screen = firstScreen;
    } else if (!firstScreen.empty()) {
        DebugLog("No screen " + firstScreen + " to open: the main menu opens");
    }
    firstScreen.clear();
    FadeToScreen(engine(), screen);
}

void OpenFirstScreen(Engine& engine, const std::string& screen, std::optional<int> chapter,
                     std::optional<int> level) {
    StartupScript::firstScreen = screen;
    Road& road = engine.session().Get<Road>();
    if (chapter) road.puzzle.chapter = *chapter;
    if (level) {
        road.puzzle.level = *level;
        road.levelsPage = PageOfLevel(*level);
    }
}

}  // namespace jw
