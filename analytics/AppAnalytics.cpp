/*
 * Holds the one analytics service that events go through, falling back to the debug log.
 */
#include "analytics/AppAnalytics.h"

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

// A function-local static is built on the first call, so Get has a service even before Set has
// run.
std::unique_ptr<AppAnalytics>& Service() {
    static std::unique_ptr<AppAnalytics> service = std::make_unique<DebugLogAnalytics>();
    return service;
}

}  // namespace

AppAnalytics& AppAnalytics::Get() {
    return *Service();
}

// The earlier service is destroyed here, so a reference kept from Get must not be used afterwards.
void AppAnalytics::Set(std::unique_ptr<AppAnalytics> service) {
    Service() = service ? std::move(service) : std::make_unique<DebugLogAnalytics>();
}

}  // namespace jw
