#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace jw::testing {

// An empty folder of its own for one test: named after the test and the process, so test programs that run
// at the same time (a sanitizer build beside the normal one, parallel CTest) never share files.
inline std::filesystem::path FreshTestFolder(const std::string& name) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("jadewell-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// FreshTestFolder named after the test that runs (its first 40 characters) behind `prefix`.
inline std::filesystem::path FreshFolderForCurrentTest(const std::string& prefix) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return FreshTestFolder(prefix + test.substr(0, 40));
}

}  // namespace jw::testing
