#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace jw {

// The command line of the game:
//   jadewell [--headless] [--size WxH] [--seed N] [--data-dir DIR] [--pack-dir DIR]... [--lang CODE]
//            [--script FILE|-] [--screen NAME] [--chapter N] [--level N] [--server URL]
struct LaunchOptions {
    bool headless = false;
    std::optional<Vec2> size;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::filesystem::path> packDirs;
    std::optional<std::string> language;
    std::optional<std::string> script;  // "-" is standard input
    // Developers and benchmarks: the screen to open after the start-up screen, with its chapter and level.
    std::optional<std::string> screen;
    std::optional<int> chapter;
    std::optional<int> level;
    // The back-end service's address (http:// or https://), instead of the setting "BackendAddress".
    std::optional<std::string> server;
};

// Nothing, with `error` set, when the command line is wrong.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& arguments,
                                                std::string& error);

}  // namespace jw
