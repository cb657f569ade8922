/*
 * Turns layout text into tile positions counted from the smallest coordinate on each axis. A line
 * goes through Trim and ParseField to become a position or nothing, and PuzzleLayoutReader does
 * this twice: once to widen extents_, then to subtract the minima and count the tiles handed out.
 * The second pass depends on the first having seen the same lines, since a smaller coordinate
 * found later would change the shift. Practice lines share the field parsing but keep their
 * coordinates unshifted and touch no reader state.
 */
#include "board/PuzzleLayoutReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/Log.h"

namespace jw {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks gives an empty view. Stripping "\r" also lets files with carriage returns before their
// line feeds parse.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A whole field as a decimal integer with an optional sign; anything else, or a value outside int, fails.
std::optional<int> ParseField(std::string_view field) {
    // The sign is taken off by hand because from_chars does not accept a leading plus. A lone sign
    // leaves an empty field, which fails below.
    bool negative = !field.empty() && field.front() == '-';
    if (!field.empty() && (field.front() == '+' || negative)) field.remove_prefix(1);
    // Checking for digits also refuses a second sign: "+-5" has become "-5" here, which from_chars
    // would accept.
    if (field.empty() ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long long magnitude = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), magnitude);
    // Digits too many for a long long are reported as an error here, so the negation below works
    // on a value that fits.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    long long value = negative ? -magnitude : magnitude;
    if (value < -kGridCoordinateLimit || value > kGridCoordinateLimit) return std::nullopt;
    return static_cast<int>(value);
}

void LogFormatException(std::string_view puzzleLine) {
    DebugLog("Format Exception: " + std::string(puzzleLine));
}

}  // namespace

std::optional<PracticeTile> ParsePracticeLine(std::string_view puzzleLine) {
    std::string_view line = Trim(puzzleLine);
    if (line.empty() || line.front() == '#') return std::nullopt;
    size_t equals = puzzleLine.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    std::string_view key = Trim(puzzleLine.substr(0, equals));
    if (key != "tile") return std::nullopt;
    std::string_view value = Trim(puzzleLine.substr(equals + 1));
    std::array<int, 4> fields{};
    size_t count = 0;
    // count grows only after a field has parsed, so leaving early on a bad field keeps it below
    // four. "1|2|3" stops with count 3 and is logged; in "1|2|3|4|5" the loop ends after the
    // fourth field and the fifth is never looked at.
    for (size_t start = 0; count < fields.size(); ++count) {
        size_t bar = value.find('|', start);
        std::optional<int> field =
            ParseField(Trim(value.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (!field) break;
        fields[count] = *field;
        if (bar == std::string_view::npos) {
            // The last field has no bar after it, and break skips the loop's own increment, so it
            // is counted here.
            ++count;
            break;
        }
        start = bar + 1;
    }
    if (count < fields.size()) {
        LogFormatException(puzzleLine);
        return std::nullopt;
    }
    return PracticeTile{{fields[0], fields[1], fields[2]}, fields[3]};
}

void LayoutExtents::Include(const GridPosition& position) {
    maxTileRow = std::max(maxTileRow, position.row);
    maxTileColumn = std::max(maxTileColumn, position.column);
    maxTileDepth = std::max(maxTileDepth, position.depth);
    minTileRow = std::min(minTileRow, position.row);
    minTileColumn = std::min(minTileColumn, position.column);
    minTileDepth = std::min(minTileDepth, position.depth);
}

std::optional<GridPosition> ParsePuzzleLine(std::string_view puzzleLine) {
    std::string_view line = Trim(puzzleLine);
    if (line.empty() || line.front() == '#') return std::nullopt;
    // Fields are split at every single space, so two spaces in a row make an empty, malformed field.
    std::array<int, 3> values{};
    size_t start = 0;
    for (int& value : values) {
        // start passes the end once the fields run out: "5 6" has size 3, and after the 6 start is
        // 4, so the third field is missing. Without this test substr would throw.
        if (start > line.size()) {
            LogFormatException(puzzleLine);
            return std::nullopt;
        }
        size_t end = std::min(line.find(' ', start), line.size());
        std::optional<int> parsed = ParseField(line.substr(start, end - start));
        if (!parsed) {
            LogFormatException(puzzleLine);
            return std::nullopt;
        }
        value = *parsed;
        start = end + 1;
    }
    return GridPosition{values[0], values[1], values[2]};
}

// Must come before the first pass over a board's lines, because the counts and maxima of the
// previous board would otherwise carry over.
void PuzzleLayoutReader::BeginBuild(size_t tileCapacity) {
    extents_.ResetMaxima();
    tileCapacity_ = tileCapacity;
    puzzletiles_ = 0;
}

void PuzzleLayoutReader::preProcessPuzzleLine2d(std::string_view puzzleLine) {
    if (std::optional<GridPosition> position = ParsePuzzleLine(puzzleLine)) extents_.Include(*position);
}

std::optional<GridPosition> PuzzleLayoutReader::processPuzzleLine2d(std::string_view puzzleLine) {
    std::optional<GridPosition> position = ParsePuzzleLine(puzzleLine);
    // Lines that place no tile do not use up capacity. Once the set is full, later tiles are
    // dropped, though the first pass has already counted them in the extents.
    if (!position || puzzletiles_ >= tileCapacity_) return std::nullopt;
    ++puzzletiles_;
    // With a smallest row of 2, a tile in row 5 is handed out in row 3.
    return GridPosition{position->row - extents_.minTileRow, position->column - extents_.minTileColumn,
                        position->depth - extents_.minTileDepth};
}

std::vector<GridPosition> PuzzleLayoutReader::ReadLayout(std::string_view text, size_t tileCapacity) {
    BeginBuild(tileCapacity);
    ForEachPuzzleLine(text, [this](std::string_view line) { preProcessPuzzleLine2d(line); });
    std::vector<GridPosition> positions;
    ForEachPuzzleLine(text, [&](std::string_view line) {
        if (std::optional<GridPosition> position = processPuzzleLine2d(line)) positions.push_back(*position);
    });
    return positions;
}

}  // namespace jw
