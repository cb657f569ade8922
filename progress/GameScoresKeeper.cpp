/*
 * Loads the scores file into memory, remembers the best time of the level about to be played, and
 * later stores a better one. Loading has to come before saving: the remembered time decides
 * whether a result counts, and the whole record set in memory is what gets written.
 */
#include "progress/GameScoresKeeper.h"

#include <string>

#include "platform/Log.h"
#include "progress/ScoreRules.h"

namespace jw {

namespace {

std::string LevelName(int chapterId, int levelId) {
    return "chapter " + std::to_string(chapterId) + " level " + std::to_string(levelId);
}

}  // namespace

void GameScoresKeeper::LoadDataFromFile(const PuzzleChoice& puzzle, bool speedPlay) {
    if (puzzle.mode == GameModes::weeklytournament) return;
    ScoresFile::ReadResult read = file_.Read(shortestClears_);
    if (read.outcome == ScoresFile::ReadOutcome::missing) {
        DebugLogOnce("GAME DATA FILE, DOES NOT EXIST! - FAIL!");
        return;
    }
    // The file was there but gave no data: the record set and the remembered time stay as they
    // were.
    if (!read.data) return;
    ScoresGameData = std::move(*read.data);
    const ChapterData& firstChapter = ScoresGameData.GameData.front();
    // This count serves the log line only.
    size_t count = speedPlay ? firstChapter.HorseshoeLevels.size() : firstChapter.ChapterLevels.size();
    DebugLogOnce("Chaper Levels: " + std::to_string(count));
    const LevelData* previous = ScoresGameData.FindLevel(puzzle.chapter, puzzle.level, speedPlay);
    if (previous == nullptr) DebugLog("No stored result for " + LevelName(puzzle.chapter, puzzle.level));
    // A level without a record counts as 0, the same as one without a result.
    _previousScoreSeconds = previous ? previous->Time_Secs : 0;
    DebugLog("PREVIOUS SCORE SECONDS: " + std::to_string(_previousScoreSeconds));
}

bool GameScoresKeeper::SaveGameScores(const LevelData& levelScores, GameModes mode, bool speedPlay) {
    if (mode == GameModes::weeklytournament) return false;
    if (!BeatsStoredBest(levelScores.Time_Secs, _previousScoreSeconds)) {
        DebugLog("THE NEW SCORE IS NOT THE BEST SCORE! - NO SCORE SAVED");
        return false;
    }
    // Fetched only after the time has passed the test, since the lookup may add levels to the
    // record set.
    LevelData* record = RecordFor(levelScores, speedPlay);
    if (record == nullptr) {
        DebugLog("NO SCORE SAVED: there is no " + LevelName(levelScores.ChapterID, levelScores.LevelID));
        return false;
    }
    *record = levelScores;
    // The record in memory already holds the new time here; false means that it did not reach the
    // file.
    if (!file_.Write(ScoresGameData)) return false;
    DebugLogOnce("GAME DATA FILE PATH: ==============> " + filename().string());
    return true;
}

LevelData* GameScoresKeeper::RecordFor(const LevelData& levelScores, bool speedPlay) {
    LevelData* record = ScoresGameData.FindLevel(levelScores.ChapterID, levelScores.LevelID, speedPlay);
    if (record != nullptr) return record;
    // Only a record set that never came from a file lacks levels (its speed-play lists are empty): the level
    // check gives it every level, so that the result is stored rather than lost.
    ScoresGameData.CheckForNewLevels(shortestClears_);
    // A new record set has no speed-play lists, so the first lookup fails there and this one
    // succeeds. It still gives null for a number outside the lists, such as level 0, and the
    // caller then stores nothing.
    return ScoresGameData.FindLevel(levelScores.ChapterID, levelScores.LevelID, speedPlay);
}

}  // namespace jw
