#include "screens/flow/StartupScript.h"

#include "board/GamePlay.h"
#include "platform/Engine.h"
#include "screens/flow/Navigation.h"

namespace jw {

void StartupScript::Awake() {
    if (universalAnalytics) universalAnalytics->Destroy();
}

void StartupScript::Start() {
    Invoke(kDelaySeconds, [this] { OpenLastMainMenu(); });
}

void StartupScript::OpenLastMainMenu() {
    GamePlay::SetGameTypePair(GameTypes::classic);
    int last = engine().settings().GetInt("LastGameType", 0);
    if (last == static_cast<int>(GameTypes::armahjong)) {
        GamePlay::SetARGameType(true);
    } else {
        // Any value other than the four looks opens the classic menu.
        GamePlay::SetGameTypePair(GameTypeFromInt(last));
    }
    // This build has no augmented-reality screen; a player who last used it starts in the classic look.
    if (!engine().HasScreen(GamePlay::MainScreenOf(GamePlay::gameType)))
        GamePlay::SetGameTypePair(GameTypes::classic);
    FadeToScreen(engine(), GamePlay::MainScreenOf(GamePlay::gameType));
}

}  // namespace jw
