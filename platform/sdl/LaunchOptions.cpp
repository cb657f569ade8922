/*
 * Reads the arguments in one pass from left to right and stops at the first mistake, so a caller
 * gets either a complete set of options or nothing and one message. A repeated option overwrites
 * its earlier value, except --pack-dir, whose folders add up in the order given.
 */
#include "platform/sdl/LaunchOptions.h"

#include <charconv>

#include "platform/HeadlessDriver.h"

namespace jw {

// `error` must come in empty: the loop takes any text in it as a failure of the option just read.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = option.starts_with("--") ? option + " needs a value" : "unknown argument " + option;
            return std::nullopt;
        }
        // Moving `i` here keeps the loop from reading the value as the next option.
        const std::string& value = arguments[++i];
        if (option == "--size") {
            options.size = ParseSize(value);
            if (!options.size) error = "bad size " + value + " (expected WxH)";
        } else if (option == "--seed") {
            // The number must fill the whole value: "12x" stops at the x, "-1" has no unsigned
            // reading, and one past 64 bits is out of range.
            uint64_t seed = 0;
            auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (failure != std::errc{} || end != value.data() + value.size()) error = "bad seed " + value;
            options.seed = seed;
        } else if (option == "--data-dir") {
            // An empty name would put the game's files into whatever folder it was started from.
            if (value.empty()) error = "--data-dir needs a folder name";
            options.dataDir = value;
        } else if (option == "--pack-dir") {
            options.packDirs.emplace_back(value);
        } else if (option == "--server") {
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                error = "--server needs an http:// or https:// address";
            options.server = value;
        } else if (option == "--lang") {
            options.language = value;
        } else if (option == "--script") {
            options.script = value;
        } else if (option == "--screen") {
            options.screen = value;
        } else if (option == "--chapter" || option == "--level") {
            // "0" parses but is below 1, so `--level 0` gives "bad level 0".
            int number = 0;
            auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (failure != std::errc{} || end != value.data() + value.size() || number < 1)
                error = "bad " + option.substr(2) + " " + value;
            (option == "--chapter" ? options.chapter : options.level) = number;
        } else {
            error = "unknown option " + option;
        }
        // A branch may have stored a bad value by now; returning nothing discards it.
        if (!error.empty()) return std::nullopt;
    }
    // Checked after the loop so that --script may come before --headless.
    if (options.script && !options.headless) {
        error = "--script needs --headless";
        return std::nullopt;
    }
    return options;
}

}  // namespace jw
