#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/BoardModel.h"
#include "board/PuzzleLayoutReader.h"
#include "platform/Log.h"

// Any text read as a layout or a practice layout: no crash, at most a full set of tiles, every position shifted to 0 or above, and
// a board built on it answers the free-tile questions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jw::Log::Get().SetEcho(false);
    jw::Log::Get().Clear();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    jw::PuzzleLayoutReader reader;
    std::vector<jw::GridPosition> positions = reader.ReadLayout(text, 144);
    if (positions.size() > 144) __builtin_trap();
    for (const jw::GridPosition& position : positions) {
        if (position.row < 0 || position.column < 0 || position.depth < 0) __builtin_trap();
    }
    std::vector<int> numbers(positions.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i % 7);
    jw::BoardModel board;
    board.Reset(positions, numbers);
    board.setupOpenTilesArray2d();
    board.anyOpenTileHasAnOpenMatch2d();
    board.checkNoTileIsDirectlyAboveItself2d();
    // A board whose every tile is covered has no free tile at all; one without tiles above has them all.
    if (!positions.empty() && board.OpenTiles().empty() &&
        reader.Extents().maxTileDepth == reader.Extents().minTileDepth) {
        __builtin_trap();
    }
    // The same text as a practice layout: each line places a tile or nothing.
    jw::ForEachPuzzleLine(text, [](std::string_view line) { jw::ParsePracticeLine(line); });
    return 0;
}
