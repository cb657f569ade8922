/*
 * Keeps one analytics service in the session of each engine and hands it out by reference. Of
 * reads the session's slot and Set replaces what it holds; both rely on the slot being filled with
 * the debug-log service when it is created.
 */
#include "analytics/AppAnalytics.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace jw {

namespace {

class DebugLogAnalytics final : public AppAnalytics {
  public:
    void LogEvent(std::string_view name) override { DebugLog("Analytics event " + std::string(name)); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        DebugLog("Analytics event " + std::string(name) + " " + std::string(parameter) + "=" +
                 std::string(value));
    }
};

std::unique_ptr<AppAnalytics> DebugLogService() {
    return std::make_unique<DebugLogAnalytics>();
}

// The run's service, kept by its engine.
struct AnalyticsService {
    std::unique_ptr<AppAnalytics> service = DebugLogService();
};

}  // namespace

AppAnalytics& AppAnalytics::Of(Engine& engine) {
    return *engine.session().Get<AnalyticsService>().service;
}

void AppAnalytics::Set(Engine& engine, std::unique_ptr<AppAnalytics> service) {
    // Null becomes a fresh debug-log service because Of dereferences the slot unchecked. The old
    // service is destroyed here, so references obtained earlier from Of must not be kept.
    engine.session().Get<AnalyticsService>().service = service ? std::move(service) : DebugLogService();
}

}  // namespace jw
