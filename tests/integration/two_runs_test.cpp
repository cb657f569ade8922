#include <gtest/gtest.h>

#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace jw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScreenViews(const fs::path& dataDir) {
    std::vector<std::string> screens;
    std::ifstream file(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "screen_view") screens.push_back(event["screen"]);
    }
    return screens;
}

// Two runs in one process, each on its own data folder, made one after the other and both alive: what one
// run sends goes to its own folder, never to the folder of the run made last.
TEST(TwoRunsTest, EachRunSendsItsAnalyticsToItsOwnFolder) {
    auto runIn = [](const fs::path& dataDir) {
        EngineConfig config = jw::testing::GameTestConfig(dataDir, 5);
        config.screenSize = {1280, 720};
        return std::make_unique<jw::testing::InProcessGame>(config);
    };
    const fs::path firstDir = jw::testing::FreshTestFolder("two-runs-first");
    const fs::path secondDir = jw::testing::FreshTestFolder("two-runs-second");
    auto first = runIn(firstDir);
    auto second = runIn(secondDir);
    for (auto* run : {first.get(), second.get()}) {
        run->Run("load StartupScene");
        run->Run("wait 2");
    }
    first->Run("load ClassicChaptersScene");
    first->Run("frames 2");
    second->Run("load BarnyardChaptersScene");
    second->Run("frames 2");
    first.reset();
    second.reset();
    const std::vector<std::string> firstViews = ScreenViews(firstDir);
    const std::vector<std::string> secondViews = ScreenViews(secondDir);
    ASSERT_FALSE(firstViews.empty());
    ASSERT_FALSE(secondViews.empty());
    EXPECT_EQ(firstViews.back(), "level-ClassicChaptersScene");
    EXPECT_EQ(secondViews.back(), "level-BarnyardChaptersScene");
    for (const std::string& view : firstViews) EXPECT_EQ(view.find("Barnyard"), std::string::npos) << view;
}

}  // namespace
}  // namespace jw
