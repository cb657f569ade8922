#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "screens/flow/GameSetup.h"

namespace jw::testing {

// How a game test's run starts: its data in `dataDir` (a folder of the test's own), the test's layouts in
// `layoutFolders` read before the game's shipped data, and a fixed seed, so its deals are the same on every
// run.
inline EngineConfig GameTestConfig(std::filesystem::path dataDir, uint64_t seed,
                                   std::vector<std::filesystem::path> layoutFolders = {}) {
    EngineConfig config;
    config.dataDir = std::move(dataDir);
    config.packDirs = std::move(layoutFolders);
    config.packDirs.push_back(JADEWELL_SOURCE_DATA_DIR);
    config.seed = seed;
    return config;
}

// The real game in this process, with every screen registered, driven by the headless driver's commands.
struct InProcessGame {
    explicit InProcessGame(const EngineConfig& config)
        : engine(config), driver(engine, [this](Vec2 size) { engine.SetScreenSize(size); }) {
        RegisterGame(engine, &driver);
    }

    void Run(const std::string& line) {
        std::ostringstream out;
        std::string error;
        ASSERT_TRUE(driver.Execute(line, out, error)) << line << ": " << error;
    }

    Engine engine;
    HeadlessDriver driver;
};

}  // namespace jw::testing
