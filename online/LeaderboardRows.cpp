/*
 * Turns fetched entries and a board's type into what a leaderboard screen displays: row texts,
 * title, the scene behind the back button and the statistic's name. HeadingOf picks a string key
 * and a number; once the key is localized, TitleText joins the two for the weekly boards.
 * Everything is computed from the arguments, with no state kept between calls.
 */
#include "online/LeaderboardRows.h"

#include "localization/NumberFormat.h"
#include "online/AccountChecks.h"
#include "online/OnlineSession.h"

namespace jw {

namespace {

// Counts on the enum listing the chapter boards one after another in chapter order:
// chapter1tournament gives 1, the value after it 2.
int ChapterOf(LeaderboardType board) {
    return static_cast<int>(board) - static_cast<int>(LeaderboardType::chapter1tournament) + 1;
}

// Replaces the first "{0}" only and leaves a text without one unchanged; "Chapter{0}Tournament"
// with 3 becomes "Chapter3Tournament".
void FillNumber(std::string& text, int number) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
}

std::string LevelListOf(GameTypes gameType) {
    switch (gameType) {
        case GameTypes::remastered: return "RemasteredMahjongGameScene";
        case GameTypes::barnyard: return "BarnyardLevelsScene";
        default: return "ClassicLevelSelectScene";
    }
}

std::string ChapterListOf(GameTypes gameType) {
    switch (gameType) {
        case GameTypes::remastered: return "RemasteredChaptersScene";
        case GameTypes::barnyard: return "BarnyardChaptersScene";
        default: return "ClassicChaptersScene";
    }
}

}  // namespace

// Everything from chapter1tournament on counts as a chapter board, so a board of another kind has
// to be declared before it.
bool IsChapterBoard(LeaderboardType board) {
    return board >= LeaderboardType::chapter1tournament;
}

std::string WeeklyListOf(GameTypes gameType) {
    return gameType == GameTypes::barnyard ? "BarnyardWeeklyLevelsScene" : "ClassicWeeklyLevelsScene";
}

std::string BoardScreenOf(GameTypes gameType) {
    return gameType == GameTypes::barnyard ? "BarnyardTournamentResultsScene"
                                           : "ClassicTournamentResultsScene";
}

std::string ChapterTitleKey(int chapter) {
    std::string key = "ttchapter{0}Leaderboad";
    FillNumber(key, chapter);
    return key;
}

std::vector<LeaderboardRowTexts> LeaderboardRowsShown(const std::vector<LeaderBoardEntry>& entries,
                                                      std::string_view playerId,
                                                      std::string_view cultureName) {
    std::vector<LeaderboardRowTexts> rows;
    for (size_t i = 0; i < entries.size() && i < kLeaderboardRowsShown; ++i) {
        const LeaderBoardEntry& entry = entries[i];
        // The rank comes from the entry, not from the loop index, so a list that begins at rank 41
        // shows 41 first.
        rows.push_back({std::to_string(entry.Position), entry.DisplayName,
                        FormatGrouped(entry.Points, cultureName), SameIgnoringCase(entry.CloudId, playerId)});
    }
    return rows;
}

LeaderboardHeading HeadingOf(LeaderboardType board, GameTypes gameType, int runningTournament,
                             int priorWeeklyVersion) {
    switch (board) {
        case LeaderboardType::jadewell: return {"ttMahjongLeaderboad", -1, ChapterListOf(gameType)};
        case LeaderboardType::weeklytournament:
            return {"ttTournament", runningTournament, WeeklyListOf(gameType)};
        case LeaderboardType::priorweeklytournament:
            // A weekly statistic's versions count the tournaments from 0.
            return {"ttTournament", priorWeeklyVersion + 1, WeeklyListOf(gameType)};
        default: return {ChapterTitleKey(ChapterOf(board)), ChapterOf(board), LevelListOf(gameType)};
    }
}

std::string TitleText(const LeaderboardHeading& heading, LeaderboardType board, std::string localizedTitle) {
    // The overall board's number is -1 and must not reach the title; a chapter's title has a
    // string key of its own.
    if (IsChapterBoard(board) || board == LeaderboardType::jadewell) return localizedTitle;
    return localizedTitle + " # " + std::to_string(heading.number);
}

// Both weekly boards read the same statistic and differ only in its version, which is not part of
// the name. `chapter` matters for chapter boards alone.
std::string StatisticOf(LeaderboardType board, int chapter) {
    switch (board) {
        case LeaderboardType::jadewell: return OnlineSession::MAHJONG_LEADERBOARD_TOURNAMENT;
        case LeaderboardType::weeklytournament:
        case LeaderboardType::priorweeklytournament: return OnlineSession::WEEKLY_LEADERBOARD_TOURNAMENT;
        default: {
            std::string name = OnlineSession::CHAPTER_LEADERBOARD_TOURNAMENT;
            FillNumber(name, chapter);
            return name;
        }
    }
}

}  // namespace jw
