/*
 * Checks the graphics quality setting and the reset of saved scores against real files in fresh
 * folders. The quality tests put a store, the settings and a device under a panel, then compare
 * the text key the panel returns with the level on the device and in the file. The reset tests
 * first write a results file, press OK and read convert.dat back, while a mock stands in for the
 * online service and counts its calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/FailingWrites.h"

#include "ProgressTestSupport.h"
#include "platform/SettingsStore.h"
#include "progress/QualityPanel.h"
#include "progress/ScoresCodec.h"
#include "progress/ScoresReset.h"
#include "progress/SystemSettings.h"

namespace jw {
namespace {

using namespace jw::testing;
using MahjongSettings::SystemSettings;
namespace fs = std::filesystem;

struct QualityCase {
    int stored;                                   // -1: never stored
    std::vector<std::string> keysAfterEachPress;  // the first before any press
};

class QualitySwitch : public ::testing::TestWithParam<QualityCase> {};

TEST_P(QualitySwitch, StepsThroughTheLevelsAndKeepsEachOne) {
    const QualityCase& c = GetParam();
    fs::path file = FreshDataFolder("quality") / "settings.json";
    SettingsStore store(file);
    if (c.stored >= 0) store.SetInt("QualityLevel", c.stored);
    SystemSettings settings(store);
    Device device;
    // No case expects -1, so a match after a press shows that the panel has set the device.
    device.qualityLevel = -1;
    QualityPanel panel(settings, device);

    EXPECT_EQ(panel.Start(), c.keysAfterEachPress[0]);
    for (size_t press = 1; press < c.keysAfterEachPress.size(); ++press) {
        EXPECT_EQ(panel.QualityButtonPressed(), c.keysAfterEachPress[press]) << "press " << press;
        EXPECT_EQ(device.qualityLevel, settings.GetQualityLevel());
        // A second store on the same file sees only what has reached the disk, so each press must
        // save its level at once.
        EXPECT_EQ(SettingsStore(file).GetInt("QualityLevel", -1), settings.GetQualityLevel());
    }
}

// Presses alternate between highest and medium, and low resources is left but not returned to.
// Stored 1 and stored 7 both start as medium, but the first press takes 1 to highest and 7 only to
// medium.
INSTANTIATE_TEST_SUITE_P(
    StoredLevels, QualitySwitch,
    ::testing::Values(QualityCase{-1, {"qs_highest", "qs_medium", "qs_highest", "qs_medium"}},
                      QualityCase{0, {"qs_lowresources", "qs_medium", "qs_highest"}},
                      QualityCase{1, {"qs_medium", "qs_highest"}},
                      QualityCase{7, {"qs_medium", "qs_medium"}}));

TEST(SystemSettings, UnsetLevelIsHighestAndIsAppliedAtStart) {
    SettingsStore store;
    SystemSettings settings(store);
    Device device;
    // Differs from the expected 2, so the final check fails unless Start applies the level.
    device.qualityLevel = 0;
    QualityPanel(settings, device).Start();
    EXPECT_EQ(settings.GetQualityLevel(), 2);
    EXPECT_EQ(device.qualityLevel, 2);
}

TEST(SystemSettings, LevelTheEngineDoesNotHaveIsRefusedAndLogged) {
    FreshDataFolder("quality-refused");
    SettingsStore store;
    store.SetInt("QualityLevel", 7);
    SystemSettings settings(store);
    Device device;
    settings.SetQuality(device);
    EXPECT_EQ(device.qualityLevel, 2);
    EXPECT_TRUE(Log::Get().Contains("FAIL >>>> System Settings - Set Quality - Error: "));
}

class CountingOnlineReset : public OnlineScoresReset {
  public:
    MOCK_METHOD(void, ResetScoresMahjongAndChapter, (), (override));
};

JadewellGameData FileWithResults(const fs::path& folder) {
    JadewellGameData data;
    const PackedData noLayouts;
    // Creates the level records first; the two indexed writes below need them to exist.
    data.CheckForNewLevels(ShortestClears(noLayouts));
    // 200 seconds is 3:20. List indexes are one below the level and chapter numbers, so level 9 of
    // chapter 4 is GameData[3], record 8.
    data.GameData[0].ChapterLevels[0] = {1, 1, 200, "3:20", 4};
    data.GameData[3].HorseshoeLevels[8] = {9, 4, 150, "2:30", 4};
    EXPECT_TRUE(ScoresFile(DataFolder(folder)).Write(data));
    return data;
}

TEST(ScoresReset, ReplacesEveryResultAndResetsTheServiceOnlyWhenLoggedIn) {
    for (bool loggedIn : {false, true}) {
        fs::path folder = FreshDataFolder("reset");
        FileWithResults(folder);
        // Made anew in each pass, so its call count is verified when that pass ends.
        CountingOnlineReset online;
        EXPECT_CALL(online, ResetScoresMahjongAndChapter()).Times(loggedIn ? 1 : 0);
        EXPECT_TRUE(ScoresReset(DataFolder(folder), online, loggedIn).OkButton_pressed());
        EXPECT_EQ(ScoresCodec::UnZip(ReadText(folder / "convert.dat")), JadewellGameData().ToJson());
    }
}

TEST(ScoresReset, FailedWriteKeepsTheResultsAndLeavesTheServiceAlone) {
    fs::path folder = FreshDataFolder("reset-failed");
    FileWithResults(folder);
    std::string before = ReadText(folder / "convert.dat");
    // Must come after the results are written and read, as those steps need working files.
    jw::testing::FailingWrites failingWrites;
    CountingOnlineReset online;
    EXPECT_CALL(online, ResetScoresMahjongAndChapter()).Times(0);
    // Logged in here, so only the failed write can keep the service from being called.
    EXPECT_FALSE(ScoresReset(DataFolder(folder), online, true).OkButton_pressed());
    EXPECT_EQ(ReadText(folder / "convert.dat"), before);
}

TEST(ScoresReset, DialogPictureFollowsTheStyle) {
    EXPECT_EQ(ScoresReset::DialogPictureName(Styles::classic), "classic_U_resetBox");
    EXPECT_EQ(ScoresReset::DialogPictureName(Styles::barnyard), "barnyard_U_resetBox");
    EXPECT_EQ(ScoresReset::DialogPictureName(Styles::remastered), std::nullopt);
}

}  // namespace
}  // namespace jw
