/*
 * Counts the matching pairs among the open tiles on each frame the counter is shown, and rewrites
 * the label only when that number differs from the last one written.
 */
#include "screens/game/MovesLeftCounter.h"

#include <map>
#include <string>

#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

int MovesLeftCounter::FreePairs(const MahjongBoard& board) {
    const BoardModel& model = board.Model();
    std::map<int, int> freeOfClass;
    for (int tile = 0; tile < model.TileCount(); ++tile)
        if (model.IsOnBoard(tile) && model.isTileOpen2d(tile)) ++freeOfClass[model.NumberOf(tile)];
    // Classes with 1, 2 and 3 free tiles add 0, 1 and 3, so such a board counts 4 pairs; a tile
    // that fits several partners is counted once with each.
    int pairs = 0;
    for (const auto& [number, count] : freeOfClass) pairs += count * (count - 1) / 2;
    return pairs;
}

void MovesLeftCounter::Update(float) {
    MahjongGameController* controller = MahjongGameController::Running(engine());
    const bool shown = engine().settings().Get(setting::MovesLeftOn) == 1 && controller &&
                       controller->started() && !controller->board().AwaitingDeal() &&
                       !controller->board().showWin() && controller->play().Playing();
    if (Holder && Holder->activeSelf() != shown) Holder->SetActive(shown);
    // The last count stays remembered while hidden, so the old text still holds if the same number
    // comes back. Past this line the controller is known to exist.
    if (!shown || !CountText) return;
    const int count = FreePairs(controller->board());
    if (count == shownCount_) return;
    shownCount_ = count;
    std::string text = Localization::getLocalizedString(engine(), "movesLeft");
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    CountText->text = text;
}

}  // namespace jw
