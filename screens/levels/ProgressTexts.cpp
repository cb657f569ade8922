/*
 * Fills the progress texts of a chapter and of the whole game, and keeps the puzzle counter in
 * step with the road. The two progress texts are written once, on Start, from the stored scores,
 * and for a logged-in player Start also sends points to a leaderboard. The counter instead checks
 * the road's level on each update outside a fade.
 */
#include "screens/levels/ProgressTexts.h"

#include "board/GameModes.h"
#include "board/PuzzleCounter.h"
#include "board/Road.h"
#include "localization/NumberFormat.h"
#include "online/CloudLoginModule.h"
#include "online/CloudModule.h"
#include "online/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/Instance.h"
#include "platform/ui/Text.h"
#include "progress/JadewellGameData.h"
#include "progress/LevelsGameDataScores.h"

namespace jw {

std::string ProgressTextOf(const ProgressSum& sum, std::string_view cultureName) {
    // Four stars are the most a level can give, so 63 levels make 252 the full count. The cast
    // comes before the product, which is therefore worked out in 64 bits.
    return ProgressText(sum.stars, 4 * static_cast<int64_t>(sum.levels), sum.points, cultureName);
}

void SetChapterTextValues::Start() {
    auto* results = InstanceOf<LevelsGameDataScores>(engine());
    if (!text || !results) return;
    // The road counts chapters from 1 and this index from 0, so the road's chapter 3 becomes 2.
    // The leaderboard name below adds the 1 again.
    if (chapter == -1) chapter = engine().session().Get<Road>().puzzle.chapter - 1;
    const ProgressSum sum =
        ChapterProgress(results->Scores(), chapter, engine().session().Get<Road>().speedPlay);
    text->text = ProgressTextOf(sum, engine().device().cultureName);
    // The leaderboards take only normal play's points, whatever the text shows.
    if (engine().session().Get<Road>().puzzle.mode == GameModes::normal &&
        engine().session().Get<OnlineSession>().IsCloudLogged)
        CloudModule::Of(engine()).SilentUpdateLeaderBoardWeeklyTournament(
            static_cast<int>(ChapterProgress(results->Scores(), chapter, false).points),
            WithNumber(OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT, chapter + 1));
}

void SetPuzzleOnText::Start() {
    ShowCounter();
}

void SetPuzzleOnText::Update(float) {
    // A menu on its way out leaves alone the puzzle chosen for the next screen (a resumed game's).
    if (engine().fade().active()) return;
    if (currentPuzzle != engine().session().Get<Road>().puzzle.level) ShowCounter();
}

void SetPuzzleOnText::ShowCounter() {
    currentPuzzle = ReadNextPuzzle(engine().settings());
    // Writing the same number to the road and to currentPuzzle is what makes the comparison in
    // Update settle; otherwise the setting would be read again on every update.
    engine().session().Get<Road>().puzzle.level = currentPuzzle;
    if (uiText) uiText->text = std::to_string(currentPuzzle) + " / " + std::to_string(kLastCountedPuzzle);
}

void SetTotalGameScore::Start() {
    auto* results = InstanceOf<LevelsGameDataScores>(engine());
    if (!text || !results) return;
    const ProgressSum sum = TotalProgress(results->Scores(), engine().session().Get<Road>().speedPlay);
    text->text = ProgressTextOf(sum, engine().device().cultureName);
    // Unlike the chapter text, this one sends its points whatever the puzzle's mode; the sum is
    // taken again without speed play, since the one shown may include it.
    if (engine().session().Get<OnlineSession>().IsCloudLogged)
        CloudModule::Of(engine()).SilentUpdateLeaderBoardWeeklyTournament(
            static_cast<int>(TotalProgress(results->Scores(), false).points),
            OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT);
}

}  // namespace jw
