/*
 * Pure rules for what follows a cleared puzzle: the next level, the list page or screen to show,
 * the milestone event and the tournament scores. The two tournament functions share one parser,
 * which splits a comma-separated string of seconds, one entry per puzzle, and reads text that is
 * no number as 0, meaning no result.
 */
#include "progress/EndOfPuzzle.h"

#include <array>
#include <charconv>
#include <vector>

#include "progress/JadewellGameData.h"
#include "progress/ScoreRules.h"

namespace jw {

namespace {

constexpr int kLevelsPerPage = 21;

std::vector<std::string> Entries(std::string_view scores) {
    std::vector<std::string> entries;
    size_t start = 0;
    // The test is <= so that an empty string and a trailing comma simply take one more pass that
    // adds nothing. Empty entries are skipped and do not count as positions: "12,,30" gives two
    // entries.
    while (start <= scores.size()) {
        size_t comma = scores.find(',', start);
        if (comma == std::string_view::npos) comma = scores.size();
        if (comma > start) entries.emplace_back(scores.substr(start, comma - start));
        start = comma + 1;
    }
    return entries;
}

int AsInteger(std::string_view text) {
    int value = 0;
    // from_chars leaves value at 0 when the text does not start with a number or the number does
    // not fit an int; digits before other characters still count.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

ChapterLevel NextPuzzleAfter(ChapterLevel current) {
    if (current.level < ChapterData::NUM_LEVELS) return {current.chapter, current.level + 1};
    const int chapter = current.chapter >= JadewellGameData::NUM_CHAPTERS ? 1 : current.chapter + 1;
    return {chapter, 1};
}

bool OffersNextPuzzle(GameModes mode, int level) {
    return mode != GameModes::weeklytournament || level < kTournamentPuzzles;
}

int LevelsPageOf(int level) {
    // Subtracting 1 first keeps a page's last level on that page: level 21 gives 20 / 21 + 1 = 1,
    // level 22 gives 2.
    return (level - 1) / kLevelsPerPage + 1;
}

std::optional<std::string_view> ThreeStarMilestone(int count) {
    // Matches the exact count only: 21 yields nothing, so a caller has to ask at each increase.
    switch (count) {
        case 20: return "Completed20Levels";
        case 50: return "Completed50Levels";
        case 100: return "Completed100Levels";
        case 250: return "Completed250Levels";
        default: return std::nullopt;
    }
}

LevelsDestination EndOfGameLevelsScreen(GameTypes type) {
    switch (type) {
        case GameTypes::classic: return {"ClassicLevelSelectScene", 0};
        case GameTypes::barnyard: return {"BarnyardLevelsScene", 2};
        case GameTypes::remastered: return {"RemasteredLevelSelectScene", 1};
        case GameTypes::armahjong: return {"JadewellAR", 3};
    }
    // Reached when the type equals none of the cases; the classic list is the fallback.
    return {"ClassicLevelSelectScene", 0};
}

LevelsDestination PauseMenuLevelsScreen(GameTypes type) {
    if (type == GameTypes::remastered) return {"RemasteredMahjongMainScene", 1};
    return EndOfGameLevelsScreen(type);
}

// Puzzles count from 1. With "40,0,55", puzzle 2 and 33 seconds give "40,33,55", while puzzle 3
// with 55 seconds gives none, as an equal time is no improvement.
std::optional<std::string> ImprovedTournamentScores(std::string_view scores, int puzzle, int seconds) {
    std::vector<std::string> entries = Entries(scores);
    if (entries.empty() || puzzle < 1 || puzzle > static_cast<int>(entries.size())) return std::nullopt;
    const int old = AsInteger(entries[static_cast<size_t>(puzzle - 1)]);
    if (old != 0 && seconds >= old) return std::nullopt;
    entries[static_cast<size_t>(puzzle - 1)] = std::to_string(seconds);
    std::string joined;
    // No entry is ever empty, so an empty joined string means the first entry, which takes no
    // comma.
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : ",") + entry;
    return joined;
}

int WeeklyPoints(std::string_view scores) {
    int total = 0;
    for (const std::string& entry : Entries(scores))
        if (int seconds = AsInteger(entry); seconds > 0) total += PointsForTime(seconds);
    return total;
}

}  // namespace jw
