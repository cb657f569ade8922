/*
 * Checks the scores file from its encoding up to reading it in the game. The JSON is turned into
 * UTF-16, packed with GZip and written as Base64, and reading undoes these steps in reverse before
 * the level check runs. Shell scripts do the same with standard tools, so the format is held to
 * more than the game's own round trip. Reading ends in one of several outcomes, and a file that
 * does not decode is moved aside instead of being overwritten.
 */
#include <gtest/gtest.h>

#include <random>

#include "ProgressTestSupport.h"
#include "platform/PackedData.h"
#include "platform/codec/Base64.h"
#include "platform/codec/GZip.h"
#include "progress/ScoresCodec.h"
#include "progress/ScoresFile.h"
#include "platform/codec/Utf16.h"

namespace jw {
namespace {

using namespace jw::testing;
namespace fs = std::filesystem;

// Built once when the program starts and shared by the tests below, which only read from it.
const ShortestClears kShortestClears(ShippedLayouts());

TEST(Base64, MatchesTheStandardFormsAndRejectsBrokenText) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last case gives its length because its third byte is zero and would otherwise end the
    // string early.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{std::string("\xff\xfe\x00", 3), "//4A"}}) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        EXPECT_EQ(DecodeBase64(c.text), c.bytes);
    }
    // Line breaks are skipped wherever they stand, since standard tools may wrap their output.
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYg==\n"), "foob");
    // In turn: a group that is cut short, a foreign character, data after the padding, too few
    // characters to make up a byte, padding alone, and a character of the URL form of Base64.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "====", "Zm-v"})
        EXPECT_ANY_THROW(DecodeBase64(bad)) << bad;
}

TEST(ScoresCodec, RoundTripsTextOutsideAsciiAndReadsPlainJsonAsItIs) {
    std::string json = R"({"GameData":[{"ChapterID":1,"ChapterLevels":[{"Time_Time":"3:20 é𝄞麻"}]}]})";
    std::string zipped = ScoresCodec::Zip(json);
    EXPECT_EQ(zipped.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(ScoresCodec::UnZip(zipped), json);
    // Text that is already JSON passes through unchanged, which is how an unencoded scores file
    // can be read.
    EXPECT_EQ(ScoresCodec::UnZip(json), json);
    EXPECT_EQ(ScoresCodec::UnZip(""), "");
}

TEST(ScoresCodec, RejectsEachBrokenLayer) {
    // Three bytes cannot be split into UTF-16 units of two, so this fails after both Base64 and
    // GZip have succeeded.
    std::string gzipOfOddBytes = EncodeBase64(CompressGZip("abc"));
    // Twelve bytes hold hardly more than the ten-byte GZip header, so the stream breaks off in its
    // data.
    std::string cutOffStream = EncodeBase64(CompressGZip(Utf8ToUtf16Le("{}")).substr(0, 12));
    std::string trailingBytes = EncodeBase64(CompressGZip(Utf8ToUtf16Le("{}")) + "x");
    // In little-endian order this is the unit D800 followed by the letter A. The first half of a
    // surrogate pair without its second has no UTF-8 form.
    std::string loneSurrogate = EncodeBase64(CompressGZip(std::string("\x00\xd8\x41\x00", 4)));
    for (const std::string& bad : {std::string("not base64 at all"), EncodeBase64("plain bytes, no GZip"),
                                   gzipOfOddBytes, cutOffStream, trailingBytes, loneSurrogate})
        EXPECT_ANY_THROW(ScoresCodec::UnZip(bad)) << bad;
}

TEST(ScoresFile, ReadsAFileWrittenByStandardTools) {
    fs::path folder = FreshDataFolder("standard-tools");
    fs::path file = folder / "convert.dat";
    CommandResult encoded = RunCommand("sh " + Quoted(FixturePath("encode_scores.sh")) + " < " +
                                       Quoted(FixturePath("scores.json")) + " > " + Quoted(file));
    ASSERT_EQ(encoded.exitStatus, 0);
    // The file must really be encoded. Plain JSON would be read just as well, and the test would
    // then prove nothing about the layers.
    ASSERT_EQ(ReadText(file).find("GameData"), std::string::npos);

    ScoresFile::ReadResult read = ScoresFile(DataFolder(folder)).Read(kShortestClears);
    ASSERT_EQ(read.outcome, ScoresFile::ReadOutcome::loaded);
    JadewellGameData& data = *read.data;
    // The level check has rated these anew: the fixture stores 4 stars for the 250 s, and 3 come
    // back.
    EXPECT_EQ(data.GameData[0].ChapterLevels[0], (LevelData{1, 1, 250, "4:10", 3}));
    // 75 s is a real clear of the 30 tiles of 1-2.
    EXPECT_EQ(data.GameData[0].ChapterLevels[1], (LevelData{2, 1, 75, "1:15", 4}));
    EXPECT_EQ(data.GameData[0].ChapterLevels[2], (LevelData{3, 1, 76, "1:16", 4}));
    EXPECT_EQ(data.GameData[0].ChapterLevels[3], LevelData::Empty(4, 1));
    EXPECT_EQ(data.GameData[0].HorseshoeLevels[0], (LevelData{1, 1, 200, "3:20 é𝄞", 3}));
    EXPECT_EQ(data.GameData[5].ChapterLevels[0], (LevelData{1, 6, 421, "7:01", 0}));
    EXPECT_EQ(data.GameData[5].HorseshoeLevels.size(), 315u);
}

TEST(ScoresFile, WritesWhatStandardToolsDecode) {
    fs::path folder = FreshDataFolder("standard-decode");
    JadewellGameData data;
    // Creates the speed play lists, which a new record set lacks. Without it the index in the next
    // line would reach into an empty list.
    data.CheckForNewLevels(kShortestClears);
    data.GameData[4].HorseshoeLevels[9] = {10, 5, 190, "3:10 𝄞", 3};
    ASSERT_TRUE(ScoresFile(DataFolder(folder)).Write(data));

    CommandResult decoded =
        RunCommand("sh " + Quoted(FixturePath("decode_scores.sh")) + " " + Quoted(folder / "convert.dat"));
    ASSERT_EQ(decoded.exitStatus, 0);
    EXPECT_EQ(decoded.output, data.ToJson());
}

TEST(ScoresFile, SetsAsideAFileThatDoesNotDecode) {
    std::string notJson = ScoresCodec::Zip("scores, but not JSON");
    std::string wrongType = R"({"GameData":[{"ChapterID":"one"}]})";
    JadewellGameData full;
    full.CheckForNewLevels(kShortestClears);
    const std::string whole = ScoresCodec::Zip(full.ToJson());
    std::string randomBytes(4096, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (char& byte : randomBytes) byte = static_cast<char>(random());
    // The damages strike at different layers: text that is not Base64, Base64 without GZip inside,
    // a stream cut in half, and sound encoding around text that is not JSON or has the wrong
    // shape. The fifty million letters are valid Base64, so a large file gets as far as the GZip
    // step before it is refused. Those that start with a brace are read as plain JSON.
    const std::string damages[] = {
        "%%%% not base64",
        EncodeBase64("no gzip here"),
        notJson,
        wrongType,
        whole.substr(0, whole.size() / 2),
        randomBytes,
        std::string(50 * 1000 * 1000, 'A'),
        "{\"GameData\":[{\"ChapterID\":1,\"ChapterLevels\":[{\"Time_Time\":\"\xff\xfe\"}]}]}",
        ScoresCodec::Zip("{\"GameData\":{\"ChapterID\":1}}"),
        ScoresCodec::Zip("{\"GameData\":[[1, 2]]}"),
        ScoresCodec::Zip("[\"GameData\"]"),
    };
    for (const std::string& damaged : damages) {
        fs::path folder = FreshDataFolder("damaged");
        WriteText(folder / "convert.dat", damaged);
        ScoresFile::ReadResult read = ScoresFile(DataFolder(folder)).Read(kShortestClears);
        EXPECT_EQ(read.outcome, ScoresFile::ReadOutcome::damaged);
        EXPECT_FALSE(read.data.has_value());
        // Compared inside EXPECT_TRUE so that a failure prints 80 characters and not the whole
        // content, which can be 50 MB.
        EXPECT_TRUE(ReadText(folder / "convert.dat.bad") == damaged) << damaged.substr(0, 80);
        EXPECT_FALSE(fs::exists(folder / "convert.dat"));
        EXPECT_TRUE(Log::Get().Contains("ERROR LOADING FILE: "));
    }
}

// A file that decodes to nothing is an outcome of its own: there are no contents to keep, so it is
// not renamed to .bad. A lone line break counts as empty too.
TEST(ScoresFile, EmptyDecodingIsLoggedAndTheFileStays) {
    for (const char* empty : {"", "\n"}) {
        fs::path folder = FreshDataFolder("empty");
        WriteText(folder / "convert.dat", empty);
        EXPECT_EQ(ScoresFile(DataFolder(folder)).Read(kShortestClears).outcome,
                  ScoresFile::ReadOutcome::empty);
        EXPECT_TRUE(Log::Get().Contains("ERROR LOADING FILE: unzippedString is empty!"));
        EXPECT_TRUE(fs::exists(folder / "convert.dat"));
        EXPECT_FALSE(fs::exists(folder / "convert.dat.bad"));
    }
}

}  // namespace
}  // namespace jw
