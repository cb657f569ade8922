/*
 * Turns the running board into JSON by reading the controller's board, the side buttons and the
 * clock. Building a dump is not a pure read: it empties the feedback's request list, so a request
 * shown in one dump is gone from the next.
 */
#include "screens/game/BoardDump.h"

#include "board/SideButtons.h"
#include "platform/Instance.h"
#include "screens/game/MahjongGameController.h"
#include "screens/game/TimerGameplay.h"

namespace jw {

namespace {

nlohmann::json DumpTiles(const MahjongBoard& board) {
    nlohmann::json tiles = nlohmann::json::array();
    const BoardModel& model = board.Model();
    const std::optional<PairMatch> hint = board.HintTiles();
    // Tiles taken off the board stay in the list with "shown" false, so a tile's slot equals its
    // index in the array.
    for (int tile = 0; tile < board.TileCount(); ++tile) {
        const GridPosition& position = model.PositionOf(tile);
        // Also guards the "free" test below: isTileOpen2d is asked only about tiles still on the
        // board.
        const bool shown = model.IsOnBoard(tile);
        tiles.push_back({{"slot", tile},
                         {"name", board.NameOf(tile)},
                         {"row", position.row},
                         {"column", position.column},
                         {"depth", position.depth},
                         {"shown", shown},
                         {"free", shown && model.isTileOpen2d(tile)},
                         {"hinted", hint && (hint->Tile1 == tile || hint->Tile2 == tile)}});
    }
    return tiles;
}

}  // namespace

nlohmann::json DumpBoard(MahjongGameController* controller) {
    if (!controller || !controller->started()) return nullptr;
    const MahjongBoard& board = controller->board();
    nlohmann::json dump;
    dump["tiles"] = DumpTiles(board);
    dump["selectedtile"] =
        board.selectedtile() ? nlohmann::json(board.NameOf(*board.selectedtile())) : nullptr;
    dump["undo"] = board.UndoMatches().Count();
    dump["canRedo"] = board.CanRedo();
    dump["showWin"] = board.showWin();
    const SideButtons* buttons = controller->engine().FindComponent<SideButtons>();
    // Zero can also mean that the screen has no side buttons.
    dump["HintsCounter"] = buttons ? buttons->HintsCounter() : 0;
    // Without a clock the four time keys are absent, not null.
    if (const TimerGameplay* clock = InstanceOf<TimerGameplay>(controller->engine())) {
        dump["GameTime"] = clock->GameTime();
        dump["GameTime_secs"] = clock->GameTime_secs();
        dump["timer"] = clock->timer();
        dump["isRunning"] = clock->isRunning();
    }
    dump["feedback"] = controller->feedback().TakeRequests();
    return dump;
}

}  // namespace jw
