#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/GameModes.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PackedData.h"
#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

namespace jw::testing {

// A fresh data folder per test, with the global game state and the log back at their start.
inline std::filesystem::path FreshDataFolder(const std::string& name) {
    Log::Get().SetEcho(false);
    Log::Get().Clear();
    return FreshTestFolder("progress-" + name);
}

// The shipped layouts, which the level check takes its floors from.
inline const PackedData& ShippedLayouts() {
    static const PackedData layouts = [] {
        PackedData shipped;
        shipped.AddRootBack(JADEWELL_SOURCE_DATA_DIR);
        return shipped;
    }();
    return layouts;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    return ReadWholeFile(path).value_or("<missing>");
}

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(JADEWELL_TEST_DIR) / "fixtures" / name;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace jw::testing
