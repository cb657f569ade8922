/*
 * Runs the game binary in processes of its own on throwaway data folders and checks what it leaves
 * there: exit status, log, settings, saved game and leftover files. Runs that end by themselves go
 * through RunHeadlessGame, and Stderr reads what they said. PipedGame keeps one copy alive between
 * script lines, while StartGame gives a process id that can be killed in the middle of its work.
 * Each test has its own folder, but the runs within a test build on one another, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/SavedGameData.h"
#include "platform/FileIO.h"

namespace {

namespace fs = std::filesystem;
using jw::testing::RunHeadlessGame;

// A missing file reads as empty text: a check that looks for a message then fails, but one that
// looks for its absence would pass.
std::string Stderr(const fs::path& folder) {
    return jw::ReadWholeFile(folder / "stderr.txt").value_or("");
}

// Sorted, because a directory is listed in no set order and the result is compared with a fixed
// list.
std::vector<std::string> FileNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, ThePreviousRunsLogIsKeptAndALogThatCannotBeOpenedIsSaid) {
    const fs::path folder = jw::testing::FreshTestFolder("data-folder-log");
    const fs::path data = folder / "data";
    ASSERT_EQ(RunHeadlessGame(folder, "load ClassicMahjongMainScene\nquit\n", "--data-dir " + data.string())
                  .exitStatus,
              0);
    const std::string firstLog = jw::ReadWholeFile(data / "jadewell.log").value_or("");
    EXPECT_NE(firstLog.find("Loaded screen ClassicMahjongMainScene"), std::string::npos);
    // This run loads no screen, so the screen's name tells the two logs apart: it must be in
    // jadewell.log.1 and no longer in jadewell.log.
    ASSERT_EQ(RunHeadlessGame(folder, "quit\n", "--data-dir " + data.string()).exitStatus, 0);
    EXPECT_EQ(jw::ReadWholeFile(data / "jadewell.log.1"), firstLog);
    EXPECT_EQ(jw::ReadWholeFile(data / "jadewell.log").value_or("").find("ClassicMahjongMainScene"),
              std::string::npos);

    // Five runs before the current one are kept, the last as .1; the one before those is gone.
    const std::vector<std::string> screens{"ClassicChaptersScene",          "BarnyardChaptersScene",
                                           "RemasteredChaptersScene",       "BarnyardMahjongMainScene",
                                           "RemasteredMahjongMainScene",    "ClassicTournamentResultsScene",
                                           "BarnyardTournamentResultsScene"};
    for (const std::string& screen : screens)
        ASSERT_EQ(
            RunHeadlessGame(folder, "load " + screen + "\nquit\n", "--data-dir " + data.string()).exitStatus,
            0);
    // Age 0 is the current log, which has no number; age 2 is jadewell.log.2.
    auto logOf = [&](int age) {
        return jw::ReadWholeFile(data / ("jadewell.log" + (age ? "." + std::to_string(age) : "")))
            .value_or("");
    };
    // The newest log belongs to the last screen: age 0 is screens[6], age 5 is screens[1]. The run
    // of screens[0] would be age 6, so jadewell.log.6 must not exist, and the two runs before the
    // loop are gone as well.
    for (int age = 0; age <= 5; ++age)
        EXPECT_NE(logOf(age).find("Loaded screen " + screens[6 - age] + "\n"), std::string::npos) << age;
    EXPECT_FALSE(fs::exists(data / "jadewell.log.6"));

    // A folder with the log's name makes opening the log fail, whoever runs the test. The game
    // must still run to its end and tell of the failure on standard error.
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / "jadewell.log");
    EXPECT_EQ(RunHeadlessGame(folder, "quit\n", "--data-dir " + blocked.string()).exitStatus, 0);
    EXPECT_NE(
        Stderr(folder).find("Could not open the log file " + (blocked / "jadewell.log").string() + ": "),
        std::string::npos);
}

TEST(DataFolder, AnEmptyNameIsRefusedAndAFolderThatCannotBeMadeSaysWhy) {
    const fs::path folder = jw::testing::FreshTestFolder("data-folder-names");
    EXPECT_EQ(RunHeadlessGame(folder, "quit\n", "--data-dir ''").exitStatus, 2);
    EXPECT_NE(Stderr(folder).find("--data-dir needs a folder name"), std::string::npos);

    // A plain file as the parent makes creating the folder fail with "Not a directory", even for a
    // user whom permissions would not stop. The stream is a temporary, so the file is written and
    // closed before the game starts.
    std::ofstream(folder / "a-file") << "not a folder";
    const fs::path underAFile = folder / "a-file" / "data";
    // The setting gives the run something to save where no folder exists; it must still end with
    // 0.
    EXPECT_EQ(RunHeadlessGame(folder, "pref int LastGameType 1\nquit\n", "--data-dir " + underAFile.string())
                  .exitStatus,
              0);
    const std::string said = Stderr(folder);
    EXPECT_NE(said.find("Could not make the data folder " + underAFile.string() + ": Not a directory"),
              std::string::npos)
        << said;
    // The first cause is the one to report: a later failure to open something inside the absent
    // folder must not add its own message.
    EXPECT_EQ(said.find("No such file or directory"), std::string::npos) << said;
}

TEST(DataFolder, TemporaryFilesOfAnUnfinishedSaveAreRemovedAtStart) {
    const fs::path folder = jw::testing::FreshTestFolder("data-folder-leftovers");
    const fs::path data = folder / "data";
    fs::create_directories(data);
    // The first two are temporary names of files the game writes. The third also contains ".tmp-"
    // but belongs to no such file, so a clean-up that went by that mark alone would delete
    // something that is not the game's.
    for (const char* name : {"settings.json.tmp-Ab12Cd", "savedgame.dat.tmp-zzzzzz", "notes.tmp-keep"})
        std::ofstream(data / name) << "{\"half";
    ASSERT_EQ(RunHeadlessGame(folder, "quit\n", "--data-dir " + data.string()).exitStatus, 0);
    // The whole list is compared, so this also shows that a run which only quits writes neither
    // settings nor a saved game, and that the lock file stays after the game has ended.
    EXPECT_EQ(FileNamesIn(data),
              (std::vector<std::string>{"jadewell.lock", "jadewell.log", "notes.tmp-keep"}));
}

// The game binary headless on `data`, reading its script from a pipe that this test writes.
class PipedGame {
  public:
    // With exec the game takes the shell's place, so pclose waits for the game itself and gets its
    // own status. The path goes into the command unquoted and must hold no spaces or shell
    // characters.
    explicit PipedGame(const fs::path& data)
        : pipe_(popen(("exec " + std::string(JADEWELL_GAME_BINARY) + " --headless --seed 7 --data-dir " +
                       data.string() + " --script - >/dev/null 2>&1")
                          .c_str(),
                      "w")) {}
    // A failed ASSERT leaves the test early; the pipe is still closed and the process waited for.
    ~PipedGame() { Finish(); }

    // Without the flush the lines would stay in this process's buffer, and a test waiting for
    // their effect would wait in vain.
    void Send(const std::string& lines) {
        std::fputs(lines.c_str(), pipe_);
        std::fflush(pipe_);
    }
    // Gives the exit status, or -1 when the game was ended by a signal or the pipe is already
    // closed. Clearing pipe_ keeps the destructor from closing it a second time.
    int Finish() {
        if (!pipe_) return -1;
        int status = pclose(pipe_);
        pipe_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    FILE* pipe_;
};

// Waits up to about ten seconds (500 tries, 20 ms apart). An empty file counts as not yet written.
bool WaitForFileText(const fs::path& file) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (!jw::ReadWholeFile(file).value_or("").empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoAndStops) {
    const fs::path folder = jw::testing::FreshTestFolder("data-folder-second-copy");
    const fs::path data = folder / "data";
    PipedGame first(data);
    first.Send("load ClassicMahjongGameScene\nframes 2\n");
    // The saved game proves that the first copy is up and working in the folder; without this wait
    // the second could get there first.
    ASSERT_TRUE(WaitForFileText(data / "savedgame.dat"));

    const jw::testing::CommandResult second =
        RunHeadlessGame(folder, "pref int LastGameType 2\nquit\n", "--data-dir " + data.string());
    EXPECT_EQ(second.exitStatus, 3);
    const std::string said = "is in use by another copy of the game";
    EXPECT_NE(Stderr(folder).find(said), std::string::npos);
    EXPECT_NE(jw::ReadWholeFile(data / "jadewell.log").value_or("").find(said), std::string::npos);
    // The first copy was given no setting to store, so a settings file here could only come from
    // the second.
    EXPECT_FALSE(jw::ReadWholeFile(data / "settings.json"));

    first.Send("quit\n");
    EXPECT_EQ(first.Finish(), 0);
    // The same command now succeeds: what bars a second copy is the running first one, not the
    // lock file left in the folder.
    EXPECT_EQ(
        RunHeadlessGame(folder, "pref int LastGameType 2\nquit\n", "--data-dir " + data.string()).exitStatus,
        0);
}

// Starts the game binary headless on `data` with `script`, its output thrown away.
pid_t StartGame(const fs::path& data, const fs::path& script) {
    // The parent gets the process id at once and has to wait for the child itself.
    const pid_t child = fork();
    if (child != 0) return child;
    // Only the child gets here. If the game cannot be started it leaves through _exit, which
    // neither runs the test program's exit handlers nor flushes its copied buffers.
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    ::execl(JADEWELL_GAME_BINARY, JADEWELL_GAME_BINARY, "--headless", "--seed", "7", "--data-dir",
            data.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// A game that saves as fast as it can: a setting on every line and a deal (a saved-game record) every few.
std::string SavingScript() {
    std::string script = "load ClassicMahjongGameScene\nframes 2\n";
    for (int line = 0; line < 400; ++line) {
        script += "pref int Round " + std::to_string(line) + "\n";
        if (line % 8 == 0) script += "tap Canvas/RightButtons/ReshuffleButton\nwait 0.9\n";
    }
    return script + "quit\n";
}

TEST(DataFolder, KillsMidSaveAndTwoCopiesAtOnceLoseNothingGood) {
    const fs::path folder = jw::testing::FreshTestFolder("data-folder-faults");
    const fs::path data = folder / "data";
    ASSERT_EQ(RunHeadlessGame(folder, "pref int LastGameType 2\npref string Email kept@example.org\nquit\n",
                              "--data-dir " + data.string())
                  .exitStatus,
              0);
    const fs::path script = folder / "saving.txt";
    std::ofstream(script) << SavingScript();
    // A fixed seed gives the same series of delays in each run of the test.
    std::mt19937 random(12);
    for (int round = 0; round < 12; ++round) {
        const pid_t copies[] = {StartGame(data, script), StartGame(data, script)};
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution(20, 250)(random)));
        // SIGKILL cannot be caught, so neither copy can tidy up. One that has already stopped
        // keeps its process id until waitpid, so the signal cannot hit a stranger.
        for (pid_t copy : copies) ::kill(copy, SIGKILL);
        // Both must be gone before the files are read, or a save could still change them.
        for (pid_t copy : copies) ::waitpid(copy, nullptr, 0);

        // Parsing without exceptions turns a missing, empty or half-written file into a value that
        // is no object, which the next check catches.
        const auto settings =
            nlohmann::json::parse(jw::ReadWholeFile(data / "settings.json").value_or(""), nullptr, false);
        ASSERT_TRUE(settings.is_object()) << "round " << round;
        // The script writes only Round, so these two values date from the first run and must
        // outlive all twelve rounds.
        EXPECT_EQ(settings["LastGameType"]["int"], 2) << "round " << round;
        EXPECT_EQ(settings["Email"]["string"], "kept@example.org") << "round " << round;
        const std::string saved = jw::ReadWholeFile(data / "savedgame.dat").value_or("");
        // No saved game is fine, as the kill may come before the first deal; a damaged one is not.
        // The script removes no tiles, so a whole record has no deleted pairs.
        if (!saved.empty()) {
            auto record = jw::ParseSavedGame(saved);
            ASSERT_TRUE(record) << "round " << round;
            EXPECT_TRUE(record->DeletedPairs.empty()) << "round " << round;
        }
    }
    // The last kill may leave temporary files, which this start has to remove. A ".bad" name would
    // mean that some start had found a file it could not read.
    ASSERT_EQ(RunHeadlessGame(folder, "quit\n", "--data-dir " + data.string()).exitStatus, 0);
    for (const std::string& name : FileNamesIn(data)) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".bad"), std::string::npos) << name;
    }
}

}  // namespace
