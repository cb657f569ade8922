#pragma once

#include <nlohmann/json.hpp>

namespace jw {

class MahjongGameController;

// The headless dump's view of the running board: every placed tile with its slot, name, place and whether it
// is shown and free, the selection, the undo history's length, the hints given, the clock, and the board's
// requests since the last dump. Null when no game screen runs.
nlohmann::json DumpBoard(MahjongGameController* controller);

}  // namespace jw
