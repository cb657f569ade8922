/*
 * Ties the scores loader to the life of a component: waking claims the instance and loads at once,
 * in the mode held by the session's road.
 */
#include "progress/LevelsGameDataScores.h"

#include "board/Road.h"
#include "platform/Engine.h"
#include "platform/Instance.h"
#include "progress/ScoresCodec.h"

namespace jw {

void LevelsGameDataScores::Awake() {
    ClaimInstanceNewestWins(this);
    LoadDataFromFile();
}

void LevelsGameDataScores::OnDestroy() {
    ReleaseInstance(this);
}

void LevelsGameDataScores::LoadDataFromFile() {
    Loader().LoadDataFromFile(engine().session().Get<Road>().puzzle.mode);
}

std::string LevelsGameDataScores::Zip(std::string_view json) {
    return ScoresCodec::Zip(json);
}

std::string LevelsGameDataScores::UnZip(std::string_view text) {
    return ScoresCodec::UnZip(text);
}

LevelsScoresLoader& LevelsGameDataScores::Loader() const {
    // Built on the first call and then kept, so `Scores` and `filename` speak of one loader; the
    // member is mutable because this getter is const.
    if (!loader_) loader_.emplace(engine().dataFolder(), engine().packed());
    return *loader_;
}

}  // namespace jw
