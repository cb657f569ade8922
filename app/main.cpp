#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "board/SettingsKeys.h"
#include "online/HttpBackendService.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PackedData.h"
#include "platform/sdl/SdlApp.h"
#include "screens/flow/GameSetup.h"
#include "screens/flow/StartupScript.h"
#ifdef JADEWELL_BROWSER_TEST_HOOK
#include "screens/flow/BrowserTestHook.h"
#endif

namespace {

// Exit status of a copy of the game that found its data folder held by another running copy.
constexpr int kDataFolderInUse = 3;
constexpr const char* kLogFile = "jadewell.log";

// Makes the data folder and holds it for this run. A second copy on the same folder would write the same
// files, so it says so and stops; a folder that cannot be made or locked is said, and the game goes on.
bool HoldDataFolder(const std::filesystem::path& folder, std::optional<jw::FolderLock>& lock) {
    std::string error;
    if (!jw::MakeFolder(folder, error)) {
        jw::DebugLog("Could not make the data folder " + folder.string() + ": " + error +
                     "; nothing will be saved in this run");
        return true;
    }
    lock.emplace(folder);
    if (lock->state() == jw::FolderLock::State::heldByAnother) {
        jw::Log::Get().AppendToFile(folder / kLogFile);
        jw::DebugLog("jadewell: the data folder " + folder.string() +
                     " is in use by another copy of the game (" + lock->reason() +
                     "); close that one first, or start this one with another --data-dir");
        return false;
    }
    jw::Log::Get().OpenFile(folder / kLogFile);
    if (lock->state() == jw::FolderLock::State::unavailable)
        jw::DebugLog("Could not lock the data folder: " + lock->reason());
    jw::RemoveLeftoverTemporaryFiles(folder);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = jw::ParseLaunchOptions(arguments, error);
    if (!options) {
        std::cerr
            << "jadewell: " << error << "\n"
            << "usage: jadewell [--headless] [--size WxH] [--seed N] [--data-dir DIR] [--pack-dir DIR]... "
               "[--lang CODE] [--script FILE|-] [--screen NAME] [--chapter N] [--level N] [--server URL]\n";
        return 2;
    }
#if defined(__EMSCRIPTEN__) && !defined(JADEWELL_BROWSER_TEST_HOOK)
    // A player's browser console is not the place for the game's log: it goes to the data folder's file.
    jw::Log::Get().SetEcho(false);
#endif
    std::optional<jw::FolderLock> lock;
    if (!HoldDataFolder(options->dataDir.value_or(jw::DataFolder::DefaultPath()), lock))
        return kDataFolderInUse;
    return jw::RunApplication(*options, [&options](jw::Engine& engine, jw::HeadlessDriver* driver) {
        // No address (the default) plays offline; every online button then shows its connection alert.
        engine.SetBackend(jw::MakeBackendService(
            options->server.value_or(engine.settings().Get(jw::setting::BackendAddress))));
        jw::RegisterGame(engine, driver);
#ifdef JADEWELL_BROWSER_TEST_HOOK
        jw::ExposeBrowserTestHook(engine);
#endif
        jw::OpenFirstScreen(engine, options->screen.value_or(""), options->chapter, options->level);
        engine.LoadScreen(jw::kStartupScreen);
    });
}
