#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace jw {

class Engine;

// The app-analytics service: named events with at most one string parameter. Nothing it answers is used by
// the game, and a failure to send never affects play. Each run has its own service; until one is set, its
// events go to the debug log.
class AppAnalytics {
  public:
    virtual ~AppAnalytics() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;

    // The service of the engine's run.
    static AppAnalytics& Of(Engine& engine);
    // Replaces the run's service (the game at start, tests); nullptr goes back to the debug log.
    static void Set(Engine& engine, std::unique_ptr<AppAnalytics> service);
};

}  // namespace jw
