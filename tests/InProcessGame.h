#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "screens/flow/GameSetup.h"

namespace jw::testing {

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
