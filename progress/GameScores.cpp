/*
 * Ties the scores keeper to the game screen's lifetime. The component claims the shared instance
 * on waking, schedules the load on start and releases the instance when destroyed. Loading and
 * saving read the puzzle and the speed-play flag from the session's road at the moment of the
 * call.
 */
#include "progress/GameScores.h"

#include "board/Road.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "progress/ScoresCodec.h"

namespace jw {

void GameScores::Awake() {
    ClaimInstanceNewestWins(this);
}

void GameScores::OnDestroy() {
    ReleaseInstance(this);
}

void GameScores::Start() {
    DebugLogOnce("::::::::::::::::::::::::::: GAMESCORES.CS ATTACHED TO: " + gameObject().name());
    Invoke(GameScoresKeeper::LOAD_DELAY_SECONDS, [this] { LoadDataFromFile(); });
}

void GameScores::LoadDataFromFile() {
    Keeper().LoadDataFromFile(engine().session().Get<Road>().puzzle,
                              engine().session().Get<Road>().speedPlay);
}

bool GameScores::SaveGameScores(const LevelData& levelScores) {
    return Keeper().SaveGameScores(levelScores, engine().session().Get<Road>().puzzle.mode,
                                   engine().session().Get<Road>().speedPlay);
}

std::string GameScores::Zip(std::string_view json) {
    return ScoresCodec::Zip(json);
}

std::string GameScores::UnZip(std::string_view text) {
    return ScoresCodec::UnZip(text);
}

GameScoresKeeper& GameScores::Keeper() const {
    // Built on first use from the engine's data folder and packed data, then kept; mutable lets
    // the const accessors trigger this.
    if (!keeper_) keeper_.emplace(engine().dataFolder(), engine().packed());
    return *keeper_;
}

}  // namespace jw
