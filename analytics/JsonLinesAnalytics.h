#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "analytics/AppAnalytics.h"
#include "board/Road.h"
#include "board/TournamentWeek.h"
#include "platform/Component.h"

namespace jw {

// The app-analytics service of this build: every event is one JSON object on a line of its own, appended to
// a file in the data folder ({"event":"level_start","level":"3_17"}). A file that cannot be written loses
// the event, never the game. The file is capped: a full one moves to FILE.1 (and the one before to FILE.2)
// and a new one starts, so an install of many years keeps its latest events in a few hundred kilobytes.
class JsonLinesAnalytics final : public AppAnalytics {
  public:
    static inline const std::string FILE = "analytics.jsonl";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr int OLDER_FILES_KEPT = 2;

    explicit JsonLinesAnalytics(std::filesystem::path path, std::uintmax_t maxFileBytes = MAX_FILE_BYTES)
        : path_(std::move(path)), maxFileBytes_(maxFileBytes) {}
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

  private:
    void AppendLine(const std::string& line);

    std::filesystem::path path_;
    std::uintmax_t maxFileBytes_;
};

// The "level" parameter of the board's events for `puzzle`: chapter "_" level ("3_17"); a tournament puzzle
// names the chapter and level the list of `week` gives it, when the list has it.
std::string AnalyticsLevel(const PuzzleChoice& puzzle, const TournamentWeek& week);

// Screen views, on an object that survives screen changes: each screen shown is reported once as
// "screen_view" with "screen" = "level-" and the screen's name.
class ScreenViewAnalytics : public Component {
  public:
    void Awake() override;
    void Update(float deltaSeconds) override;

  private:
    std::string reported_;
};

}  // namespace jw
