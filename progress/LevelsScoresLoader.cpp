/*
 * Turns the outcome of a file read into the records in memory: a missing file is created, loaded
 * data replaces `Scores`, and an empty or damaged file leaves `Scores` as it was.
 */
#include "progress/LevelsScoresLoader.h"

#include "platform/Log.h"

namespace jw {

void LevelsScoresLoader::LoadDataFromFile(GameModes mode) {
    if (mode == GameModes::weeklytournament) return;
    ScoresFile::ReadResult read = file_.Read(shortestClears_);
    if (read.outcome == ScoresFile::ReadOutcome::missing) {
        DebugLogOnce(
            " :::::::::::::::::::::::::::::::::::::: GAME DATA FILE, DOES NOT EXIST! - CREATE EMPTY NEW DATA "
            "FILE "
            ":::::::::::::::::::::::::::::::::::::: ");
        CreatGameDataEmptyFile();
        return;
    }
    if (read.data) Scores = std::move(*read.data);
}

bool LevelsScoresLoader::CreatGameDataEmptyFile() {
    bool written = file_.Write(JadewellGameData());
    // Done even when the write failed; the result tells only about the file.
    Scores = JadewellGameData();
    return written;
}

}  // namespace jw
