#include <iostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"
#include "screens/flow/GameSetup.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = jw::ParseLaunchOptions(arguments, error);
    if (!options) {
        std::cerr
            << "jadewell: " << error << "\n"
            << "usage: jadewell [--headless] [--size WxH] [--seed N] [--data-dir DIR] [--pack-dir DIR]... "
               "[--lang CODE] [--script FILE|-]\n";
        return 2;
    }
    return jw::RunApplication(*options, [](jw::Engine& engine, jw::HeadlessDriver* driver) {
        jw::RegisterGame(engine, driver);
        engine.LoadScreen(jw::kStartupScreen);
    });
}
