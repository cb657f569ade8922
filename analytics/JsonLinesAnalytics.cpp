/*
 * Turns events into JSON text and appends them to a capped file, which is opened afresh for each
 * line. ScreenViewAnalytics polls the active screen's name and sends changes through whichever
 * service the run holds, so it works with other services too.
 */
#include "analytics/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/GameModes.h"
#include "board/LevelTournament.h"
#include "board/TournamentWeek.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace jw {

void JsonLinesAnalytics::LogEvent(std::string_view name) {
    // Without an indent, dump() stays on one line and escapes newlines inside values, which keeps
    // one event per line.
    AppendLine(nlohmann::json{{"event", name}}.dump());
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    AppendLine(nlohmann::json{{"event", name}, {parameter, value}}.dump());
}

void JsonLinesAnalytics::AppendLine(const std::string& line) {
    std::error_code unknownSize;
    const std::uintmax_t size = std::filesystem::file_size(path_, unknownSize);
    // The 1 counts the newline. With the default cap of 262144, a file of 262100 bytes still takes
    // a 43-byte line, but a 44-byte one moves it aside first. When the size can't be read, as
    // before the first event, nothing is moved.
    if (!unknownSize && size + line.size() + 1 > maxFileBytes_) KeepOlderCopies(path_, OLDER_FILES_KEPT);
    std::ofstream file(path_, std::ios::app | std::ios::binary);
    file << line << '\n';
    if (!file) DebugLog("Analytics event not written to " + path_.string() + ": " + line);
}

std::string AnalyticsLevel(const PuzzleChoice& puzzle, const TournamentWeek& week) {
    int chapter = puzzle.chapter;
    int level = puzzle.level;
    if (puzzle.mode == GameModes::weeklytournament) {
        // Tournament levels count from 1 and the lookup from 0: level 3 asks for index 2.
        if (auto listed = getPuzzleTournament(week.CURRENT_WEEKLY_TITLEDATA_TOURNAMENT, puzzle.level - 1)) {
            chapter = listed->Chapter();
            level = listed->Level();
        }
    }
    return std::to_string(chapter) + "_" + std::to_string(level);
}

void ScreenViewAnalytics::Awake() {
    engine().MakeSurvivor(gameObject());
}

void ScreenViewAnalytics::Update(float) {
    const std::string& screen = engine().ActiveScreenName();
    // Just the last name is kept, so going from A to B and back reports A twice, while reloading A
    // straight away reports nothing new.
    if (screen.empty() || screen == reported_) return;
    reported_ = screen;
    AppAnalytics::Of(engine()).LogEvent("screen_view", "screen", "level-" + screen);
}

}  // namespace jw
