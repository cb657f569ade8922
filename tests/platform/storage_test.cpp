/*
 * Checks, on real files in test folders, that stored data survives restarts, damage, failed writes
 * and competing writers. A restart is played by letting one store go out of scope and opening
 * another on the same path, so what the second one sees must have come from disk. The atomic write
 * tests swap in failing writes or a sync step of their own, then compare the file's content and
 * the folder's listing, where a leftover temporary file would show. The last test reads packed
 * data through two folders searched in the order they were added.
 */
#include <gtest/gtest.h>

#include "tests/FailingWrites.h"
#include "tests/TestFolders.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PackedData.h"
#include "platform/SettingsStore.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    return jw::testing::FreshTestFolder("storage-" + name);
}

// The stream is a temporary that closes at the end of its statement, so the text can be read back
// as soon as this returns. Binary mode keeps bytes such as \xff as given.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, ValuesSurviveARestartWithTheirTypes) {
    fs::path file = FreshFolder("restart") / "settings.json";
    {
        SettingsStore store(file);
        store.SetInt("LastGameType", 2);
        store.SetFloat("Volume", 0.25f);
        store.SetString("Name", "Mei \"Lin\"\n");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LastGameType"), 2);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("Name"), "Mei \"Lin\"\n");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Missing", -1), -1);
    EXPECT_EQ(reopened.GetInt("Name", 5), 5);  // a value of another type reads as the default
}

TEST(SettingsStore, UnsavedWritesAreLostOnRestart) {
    fs::path file = FreshFolder("unsaved") / "settings.json";
    {
        SettingsStore store(file);
        // No Save follows, so the check below also fails if the store's destructor writes.
        store.SetInt("QualityLevel", 0);
    }
    EXPECT_FALSE(SettingsStore(file).HasKey("QualityLevel"));
}

TEST(SettingsStore, DamagedFileIsSetAsideAndReadAsEmpty) {
    // In turn: JSON cut off midway, valid JSON that is not an object, an entry whose value does
    // not fit its type, and bytes that are not UTF-8.
    for (std::string damage :
         {"{\"LastGameType\": {\"int\": 2", "[1,2]", "{\"A\": {\"int\": \"x\"}}", "\xff\xfe"}) {
        // Taken anew for every damage, since a .bad file left by the round before would satisfy
        // the exists check.
        fs::path folder = FreshFolder("damaged");
        fs::path file = folder / "settings.json";
        WriteText(file, damage);
        SettingsStore store(file);
        EXPECT_TRUE(store.Entries().empty()) << damage;
        EXPECT_TRUE(fs::exists(folder / "settings.json.bad")) << damage;
        store.SetInt("LastGameType", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file).GetInt("LastGameType"), 1);
    }
}

// Sorted because a directory iterator gives names in no fixed order, and the callers compare whole
// lists.
std::vector<std::string> FileNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsStore, ADamagedValueCostsOnlyItsKeyAndEarlierSetAsideCopiesAreKept) {
    fs::path folder = FreshFolder("damaged-value");
    fs::path file = folder / "settings.json";
    // Each has one good key and one bad. 4294967297 is 2^32 + 1 and would become 1 if cut to 32
    // bits, -2147483649 is one below the smallest 32-bit int, 1e300 is beyond a float's largest
    // value of about 3.4e38, and the last names a type the store does not read.
    const std::string damages[] = {
        R"({"LastGameType": {"int": 2}, "Wrapped": {"int": 4294967297}})",
        R"({"LastGameType": {"int": 2}, "Below": {"int": -2147483649}})",
        R"({"LastGameType": {"int": 2}, "Huge": {"float": 1e300}})",
        R"({"LastGameType": {"int": 2}, "Typeless": {"bool": true}})",
    };
    for (const std::string& damage : damages) {
        WriteText(file, damage);
        // Opening alone repairs the file: this temporary store sets the damaged copy aside, and
        // the next line opens a second store on what it left.
        EXPECT_EQ(SettingsStore(file).Entries().size(), 1u) << damage;
        // The kept key is on disk again without waiting for a save.
        EXPECT_EQ(SettingsStore(file).GetInt("LastGameType"), 2) << damage;
    }
    // The newest damaged file is .bad, the two before it .bad.1 and .bad.2; the oldest is gone.
    EXPECT_EQ(ReadWholeFile(folder / "settings.json.bad"), damages[3]);
    EXPECT_EQ(ReadWholeFile(folder / "settings.json.bad.1"), damages[2]);
    EXPECT_EQ(ReadWholeFile(folder / "settings.json.bad.2"), damages[1]);
    // The exact list also shows that a fourth damage adds no .bad.3.
    EXPECT_EQ(FileNamesIn(folder), (std::vector<std::string>{"settings.json", "settings.json.bad",
                                                             "settings.json.bad.1", "settings.json.bad.2"}));
}

TEST(AtomicWrite, ReplacesWholeAndKeepsTheOldFileWhenTheWriteFails) {
    fs::path folder = FreshFolder("atomic");
    fs::path file = folder / "savedgame.dat";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadWholeFile(file), "second");
    {
        // Writes fail only while this object lives, so the block ends before the old content is
        // checked.
        jw::testing::FailingWrites failingWrites;
        EXPECT_FALSE(WriteFileAtomically(file, "third"));
    }
    EXPECT_EQ(ReadWholeFile(file), "second");
    EXPECT_EQ(FileNamesIn(folder), (std::vector<std::string>{"savedgame.dat"}));
}

// What a sync step saw: the kind of descriptor, the bytes it holds, and what the file's name still holds.
std::string DescribeSync(int descriptor, const fs::path& file) {
    struct stat info {};
    ::fstat(descriptor, &info);
    if (S_ISDIR(info.st_mode)) return "folder, name holds " + ReadWholeFile(file).value_or("nothing");
    // The name of the file being written is unknown here, so it is reached through its descriptor.
    // On Linux, opening this path starts reading at offset 0 and leaves the writer's own position
    // alone.
    const fs::path written = "/proc/self/fd/" + std::to_string(descriptor);
    return "file of " + ReadWholeFile(written).value_or("nothing") + ", name holds " +
           ReadWholeFile(file).value_or("nothing");
}

TEST(AtomicWrite, SyncsTheNewBytesBeforeTheRenameAndAFailedSyncKeepsTheOldFile) {
    fs::path file = FreshFolder("sync") / "settings.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    std::vector<std::string> syncs;
    bool syncFails = false;
    // The step refers to locals of this test, so it must be taken out again before they go. With
    // syncFails set it reports failure without calling fsync.
    SetSyncStep([&](int descriptor) {
        syncs.push_back(DescribeSync(descriptor, file));
        return !syncFails && ::fsync(descriptor) == 0;
    });
    const bool written = WriteFileAtomically(file, "new");
    syncFails = true;
    const bool writtenDespiteFailedSync = WriteFileAtomically(file, "lost");
    SetSyncStep(nullptr);
    EXPECT_TRUE(written);
    EXPECT_FALSE(writtenDespiteFailedSync);
    EXPECT_EQ(ReadWholeFile(file), "new");
    // A good write syncs twice, the file before the rename and the folder after it. The failed one
    // stops at its first sync, so no folder entry follows and the name still holds "new".
    EXPECT_EQ(syncs, (std::vector<std::string>{"file of new, name holds old", "folder, name holds new",
                                               "file of lost, name holds new"}));
}

// Replaces `file` with whole documents of this writer for `seconds`, reading the file back after each write;
// the number of writes that failed or read back as something that is not one whole document.
int ReplaceRepeatedly(const fs::path& file, const std::string& writer, double seconds) {
    // Both writers pad to 20000 characters, so a document from the other process counts as whole
    // too. Only the length is compared; the writer's name must not be empty.
    const std::string padding(20000, writer[0]);
    int faults = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
        const std::string text =
            nlohmann::json{{"writer", writer}, {"round", round}, {"pad", padding}}.dump();
        if (!WriteFileAtomically(file, text)) ++faults;
        // Without exceptions, a torn or missing file parses to a discarded value, which must be
        // tested before "pad" is read. One round can add two faults, one for the write and one for
        // the reading.
        auto read = nlohmann::json::parse(ReadWholeFile(file).value_or(""), nullptr, false);
        if (read.is_discarded() || read["pad"].get<std::string>().size() != padding.size()) ++faults;
    }
    return faults;
}

TEST(AtomicWrite, TwoProcessesReplacingOneFileNeverTearItNorFail) {
    fs::path file = FreshFolder("two-writers") / "settings.json";
    ASSERT_TRUE(WriteFileAtomically(file, nlohmann::json{{"pad", std::string(20000, 'n')}}.dump()));
    // Set before the fork so that the child inherits it.
    Log::Get().SetEcho(false);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child leaves by _exit, so it runs no exit handlers and none of the remaining test. The
    // count is folded to 0 or 1 because an exit status keeps eight bits: 256 faults would read as
    // 0.
    if (other == 0) ::_exit(ReplaceRepeatedly(file, "other", 1.0) == 0 ? 0 : 1);
    EXPECT_EQ(ReplaceRepeatedly(file, "this", 1.0), 0);
    int status = 0;
    // The child must have ended before the folder is listed, or a temporary file it is still using
    // could appear there.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FileNamesIn(file.parent_path()), (std::vector<std::string>{"settings.json"}));
}

TEST(PackedData, FirstFolderWinsAndResourcesAreFoundWithoutExtension) {
    fs::path over = FreshFolder("pack-over");
    fs::path shipped = FreshFolder("pack-shipped");
    WriteText(over / "PuzzleLayouts/1-1.txt", "test layout");
    WriteText(shipped / "PuzzleLayouts/1-1.txt", "shipped layout");
    WriteText(shipped / "PuzzleLayouts/1-2.txt", "second");
    WriteText(shipped / "Audio/click 1.ogg", "ogg");
    WriteText(shipped / "Localization/en/Default", "strings");
    PackedData packed;
    // The order matters: both folders hold 1-1.txt, and the one added first supplies it, while
    // 1-2.txt falls through to the second.
    packed.AddRootBack(over);
    packed.AddRootBack(shipped);
    EXPECT_EQ(packed.ReadText("PuzzleLayouts/1-1.txt"), "test layout");
    EXPECT_EQ(packed.ReadText("PuzzleLayouts/1-2.txt"), "second");
    EXPECT_EQ(packed.FindResource("Audio/click 1"), shipped / "Audio/click 1.ogg");
    EXPECT_EQ(packed.ReadResource("Localization/en/Default"), "strings");
    // Only the extension may be left out: "click" must not match "click 1.ogg" by its beginning.
    EXPECT_FALSE(packed.FindResource("Audio/click"));
    EXPECT_FALSE(packed.ReadText("../pack-shipped/PuzzleLayouts/1-2.txt"));  // never outside the folders
}

}  // namespace
}  // namespace jw
