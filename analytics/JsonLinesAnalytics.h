#pragma once

#include <filesystem>
#include <string>

#include "analytics/AppAnalytics.h"
#include "platform/Component.h"

namespace jw {

// The app-analytics service of this build: every event is one JSON object on a line of its own, appended to
// a file in the data folder ({"event":"level_start","level":"3_17"}). A file that cannot be written loses
// the event, never the game.
class JsonLinesAnalytics final : public AppAnalytics {
  public:
    static inline const std::string FILE = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::filesystem::path path) : path_(std::move(path)) {}
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

  private:
    void AppendLine(const std::string& line);

    std::filesystem::path path_;
};

// The "level" parameter of the board's events: chapter "_" level ("3_17"); a tournament puzzle names the
// chapter and level its list gives it, when the list has it.
std::string AnalyticsLevel();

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
