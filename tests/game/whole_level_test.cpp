#include <gtest/gtest.h>
#include <zlib.h>

#include "board/GameLook.h"
#include "tests/InProcessGame.h"
#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AppAnalytics.h"
#include "audio/MusicEffect.h"
#include "audio/Sound.h"
#include "audio/SoundEffect.h"
#include "board/GameModes.h"
#include "board/TileKind.h"
#include "platform/Audio.h"
#include "platform/FileIO.h"
#include "platform/ui/Image.h"
#include "screens/game/MahjongGameController.h"

namespace jw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every clip exists and plays until it is stopped, so a song never runs out during a test.
class RecordingAudio : public AudioBackend {
  public:
    // The handle is the index of the path in clips_. Paths are appended without a lookup, so
    // loading one path twice gives two handles that record the same name.
    int LoadClip(std::string_view path) override {
        clips_.emplace_back(path);
        return static_cast<int>(clips_.size()) - 1;
    }
    float ClipLength(int) const override { return 100; }
    // Takes a handle from LoadClip, unchecked, and records the path behind it, so expectations can
    // compare names rather than numbers. Voices are not removed from voices_, so a handle stays
    // valid after its voice stops.
    int Play(int clip, float volume, bool loop) override {
        Record({"play", clips_[clip], volume, loop});
        voices_.push_back({clips_[clip], true});
        return static_cast<int>(voices_.size()) - 1;
    }
    // A stop has no volume or loop flag of its own, so 1 and false fill those places in the
    // record.
    void Stop(int voice) override {
        Record({"stop", voices_[voice].clip, 1, false});
        voices_[voice].playing = false;
    }
    // Pause and Resume flip the flag without recording anything, so a paused song does not look
    // like a stopped one in the dump.
    void Pause(int voice) override { voices_[voice].playing = false; }
    void Resume(int voice) override { voices_[voice].playing = true; }
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override { return voices_[voice].playing; }

  private:
    // Keeps its own copy of the path, which lets Stop name the clip from the voice handle alone.
    struct Voice {
        std::string clip;
        bool playing;
    };
    std::vector<std::string> clips_;
    std::vector<Voice> voices_;
};

// The scores file read from its description, without the game's decoder: Base64, one GZip stream, UTF-16
// little-endian JSON.
json DecodeScoresFile(const std::string& text) {
    // The place of a character in this string is its six-bit value, so find() does the decoding:
    // 'A' gives 0 and '/' gives 63.
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding ends the data. Fewer than eight bits may be left in the buffer then, and they
        // are dropped.
        if (c == '=') break;
        const size_t value = kAlphabet.find(c);
        if (value == std::string::npos) return nullptr;
        // Each character adds six bits and a byte leaves once eight are there. For "QU", 16 and 20
        // make 1044 in twelve bits; shifting out the spare four gives 65, the letter A. Bits
        // already used stay above the byte, and the mask removes them.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a GZip header and trailer instead of its own.
    // The zeroed stream selects zlib's default allocators.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return nullptr;
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string utf16;
    char chunk[4096];
    int status = Z_OK;
    // Inflates 4096 bytes at a time. Z_OK means there may be more; the end of the stream, damaged
    // data or input that runs out each give another status and leave the loop.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left in the chunk, so the difference is what this call wrote.
        utf16.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    // Cut-off or empty input has not reached Z_STREAM_END and is refused here, as is an odd byte
    // count, which cannot be whole UTF-16 units.
    if (status != Z_STREAM_END || utf16.size() % 2 != 0) return nullptr;
    std::string ascii;
    for (size_t at = 0; at < utf16.size(); at += 2) {
        if (utf16[at + 1] != 0) return nullptr;  // the records hold only ASCII
        ascii.push_back(utf16[at]);
    }
    // With exceptions off, bad JSON gives a discarded value. It is not an object, so the caller's
    // is_object() check fails instead of the parser throwing.
    return json::parse(ascii, nullptr, false);
}

// A level of each look played as the player plays it, in this process, on the ten-tile layout of the
// fixture folder (chapter 1, level 10) with the game's own data beside it.
class WholeLevelTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        dataDir_ = jw::testing::FreshFolderForCurrentTest("level-");
        EngineConfig config =
            jw::testing::GameTestConfig(dataDir_, 7, {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
        game_ = std::make_unique<jw::testing::InProcessGame>(config);
        game_->engine.SetAudio(&audio_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dataDir_);
    }

    void Run(const std::string& line) { game_->Run(line); }
    json Dump() { return game_->engine.Dump(); }
    Engine& engine() { return game_->engine; }

  public:
    // Returns the names of the first two free, shown tiles that match, in board order, or an empty
    // list. Matching goes through the kind read from each name, so tiles with different names can
    // still pair. The names are what a "tap" line takes.
    static std::vector<std::string> FreePair(const json& board) {
        std::vector<std::string> free;
        for (const json& tile : board["tiles"])
            if (tile["free"] && tile["shown"]) free.push_back(tile["name"]);
        for (size_t a = 0; a < free.size(); ++a)
            for (size_t b = a + 1; b < free.size(); ++b)
                if (KindsMatch(KindOfName(free[a]), KindOfName(free[b]))) return {free[a], free[b]};
        return {};
    }

    // Keeps the order of the calls and leaves out the stops, so back() is the latest sound
    // started.
    static std::vector<json> Plays(const json& dump) {
        std::vector<json> plays;
        for (const json& call : dump["audio"])
            if (call["action"] == "play") plays.push_back(call);
        return plays;
    }

  protected:
    // Taps pairs until the board is cleared, waiting out the reshuffle of a board without a free pair; the
    // last pair waits until the clock shows `lastPairAt` seconds. Returns the audio calls of the pairs.
    std::vector<json> ClearBoard(int lastPairAt) {
        std::vector<json> plays;
        // The limit ends the loop if the board gets stuck. Pairs, waits and single frames each use
        // up one turn.
        for (int guard = 0; guard < 200; ++guard) {
            json dump = Dump();
            // Collected before the win check, because the dump that first shows the win can also
            // hold the sounds of the last pair.
            for (const json& play : Plays(dump)) plays.push_back(play);
            if (dump["board"]["showWin"]) return plays;
            std::vector<std::string> pair = FreePair(dump["board"]);
            if (pair.empty()) {
                Run("wait 1");
                continue;
            }
            int shown = 0;
            for (const json& tile : dump["board"]["tiles"]) shown += tile["shown"] ? 1 : 0;
            const int secs = dump["board"]["GameTime_secs"];
            // Two shown tiles are the last pair. With lastPairAt 244 and the clock at 60, one wait
            // of 183 seconds leads to about 243, and single frames then find the first one that
            // shows 244. With lastPairAt 0 the condition is false and the pair goes at once.
            if (shown == 2 && secs < lastPairAt) {
                Run(secs < lastPairAt - 1 ? "wait " + std::to_string(lastPairAt - 1 - secs) : "frames 1");
                continue;
            }
            Run("tap " + pair[0]);
            Run("tap " + pair[1]);
        }
        // Marks the test as failed but does not end it; the caller goes on with the sounds
        // gathered so far.
        ADD_FAILURE() << "the board was not cleared";
        return plays;
    }

    // Declared before game_, so it is destroyed after the engine that holds a pointer to it.
    RecordingAudio audio_;
    fs::path dataDir_;
    std::unique_ptr<jw::testing::InProcessGame> game_;
};

TEST_P(WholeLevelTest, ClearedByTapsShowsTimeAndStarsStoresTheResultAndNextOpensTheNextLevel) {
    const std::string screen = GetParam();
    // The look follows from the start of the scene name; a name with neither prefix counts as
    // classic.
    const std::string look = screen.starts_with("Barnyard")     ? "barnyard"
                             : screen.starts_with("Remastered") ? "remastered"
                                                                : "classic";
    // As the menus leave it for the game screen.
    Run("state gameType " + look);
    Run("state style " + look);
    Run("load " + screen);
    Run("frames 2");
    std::vector<json> plays = ClearBoard(244);

    json dump = Dump();
    const json& end = dump["gameScreen"]["endDialog"];
    const int seconds = dump["board"]["GameTime_secs"];
    // The last pair went at the first frame the clock showed 4:04, a tap's few frames later at most.
    EXPECT_EQ(seconds, 244);
    EXPECT_EQ(end["open"], true);
    // 244 seconds are four minutes and four seconds, and the seconds are padded to two digits.
    EXPECT_EQ(end["time"], "4:04");
    EXPECT_EQ(dump["gameScreen"]["clock"]["time"], "4:04");
    EXPECT_EQ(dump["gameplay"]["state"], "levelcleared");
    // The win sound can fall in the dump that ended ClearBoard or in the one taken after it, so
    // both are searched.
    bool winPlayed = false;
    for (const json& play : Plays(dump)) winPlayed = winPlayed || play["clip"] == "Audio/win2";
    for (const json& play : plays) winPlayed = winPlayed || play["clip"] == "Audio/win2";
    EXPECT_TRUE(winPlayed);
    // The pause button and the side buttons leave with the board.
    EXPECT_EQ(engine().Find("PauseButton")->activeSelf(), false);
    EXPECT_EQ(engine().Find("RightButtons")->activeSelf(), false);

    // A second later the stars the time is worth light, and the result is stored.
    Run("wait 1");
    dump = Dump();
    EXPECT_EQ(dump["gameScreen"]["endDialog"]["stars"], 3);
    for (int star = 1; star <= 4; ++star)
        EXPECT_EQ(engine().Find("Star" + std::to_string(star) + "Image")->activeSelf(), star <= 3) << star;
    // A missing file is read as empty text, which decodes to null and stops the test at the
    // assertion below.
    const json scores = DecodeScoresFile(ReadWholeFile(dataDir_ / "convert.dat").value_or(""));
    ASSERT_TRUE(scores.is_object()) << "convert.dat does not decode";
    // Both lists count from zero: chapter 1 is at 0 and level 10 at 9.
    const json& record = scores["GameData"][0]["ChapterLevels"][9];
    EXPECT_EQ(
        record,
        json({{"LevelID", 10}, {"ChapterID", 1}, {"Time_Secs", 244}, {"Time_Time", "4:04"}, {"Stars", 3}}));
    EXPECT_EQ(engine().settings().GetInt("totalGamesWithThreeStars", 0), 1);
    // An absent file and an empty one both pass: a cleared level leaves no game to resume.
    EXPECT_EQ(ReadWholeFile(dataDir_ / "savedgame.dat").value_or(""), "");

    Run("tap NextPuzzleButton");
    Run("wait 1");
    dump = Dump();
    EXPECT_EQ(dump["screen"], screen);
    EXPECT_EQ(dump["gameplay"]["puzzleToPlay"], 11);
    EXPECT_EQ(dump["gameScreen"]["endDialog"]["open"], false);
    EXPECT_GT(dump["board"]["tiles"].size(), 10u);  // the game's own layout of level 11
}

TEST_P(WholeLevelTest, PauseStopsTheClockWhichRunsAgainTwoSecondsAfterResume) {
    Run("load " + std::string(GetParam()));
    Run("wait 3");
    auto clock = [this] { return Dump()["board"]["timer"].get<double>(); };
    struct Way {
        const char* pause;
        const char* resume;
    };
    // The pause button, and the focus lost. (The back key closes the open menu as Resume does; its tests
    // start from the start-up screen, which holds its handler.)
    for (Way way : {Way{"tap PauseButton", "tap ResumeButton"}, Way{"focus", "tap ResumeButton"}}) {
        if (std::string(way.pause) == "focus") {
            engine().ApplicationFocus(false);
            Run("frames 1");
        } else {
            Run(way.pause);
        }
        json dump = Dump();
        EXPECT_EQ(dump["gameplay"]["state"], "paused") << way.pause;
        EXPECT_EQ(dump["gameScreen"]["pauseMenu"]["open"], true) << way.pause;
        const double pausedAt = clock();
        Run("wait 3");
        EXPECT_EQ(clock(), pausedAt) << way.pause;
        Run(way.resume);
        EXPECT_EQ(Dump()["gameplay"]["state"], "playing") << way.pause;
        EXPECT_EQ(Dump()["gameScreen"]["pauseMenu"]["open"], false) << way.pause;
        Run("wait 1.9");
        EXPECT_EQ(clock(), pausedAt) << way.pause;
        Run("wait 0.5");
        EXPECT_GT(clock(), pausedAt) << way.pause;
    }
}

TEST_P(WholeLevelTest, TheTogglesActAtOnceAndAreRemembered) {
    Run("load " + std::string(GetParam()));
    Run("frames 2");
    Run("tap PauseButton");
    Run("wait 0.4");  // the menu slides in
    for (const char* toggle : {"MusicButton", "SoundsButton", "EffectsButton", "TimerButton"})
        Run(std::string("tap ") + toggle);
    json dump = Dump();
    EXPECT_EQ(
        dump["gameScreen"]["pauseMenu"],
        json({{"open", true}, {"music", false}, {"sounds", false}, {"effects", false}, {"timer", false}}));
    EXPECT_EQ(dump["settings"]["MusicOn"], 1);
    EXPECT_EQ(dump["settings"]["SoundOn"], 1);
    EXPECT_EQ(dump["settings"]["VisualEffectsOn"], 0);
    EXPECT_EQ(dump["settings"]["ShowTimerOn"], 0);
    EXPECT_EQ(engine().Find("MusicButton")->GetComponent<Image>()->sprite.ends_with("button_music_off"),
              true);
    ASSERT_TRUE(engine().Find("Canvas/Clock/Stars"));
    EXPECT_FALSE(engine().Find("Canvas/Clock/Stars")->activeSelf());
    // No empty plate is left where the clock was.
    EXPECT_FALSE(engine().Find("Canvas/Clock")->GetComponent<Image>()->enabled());
    Run("tap TimerButton");
    EXPECT_TRUE(engine().Find("Canvas/Clock")->GetComponent<Image>()->enabled());
    Run("tap TimerButton");
    // The song that plays stops (the remastered look has no music of its own yet).
    bool musicPlayed = false, musicStopped = false;
    for (const json& call : dump["audio"]) {
        const bool music = call["clip"].get<std::string>().find("Music/") != std::string::npos;
        musicPlayed = musicPlayed || (music && call["action"] == "play");
        musicStopped = musicStopped || (music && call["action"] == "stop");
    }
    EXPECT_EQ(musicStopped, musicPlayed);
    EXPECT_EQ(musicPlayed, std::string(GetParam()) != "RemasteredMahjongGameScene");

    // A new game screen starts as the player left the toggles: muted sounds make no sound.
    Run("load " + std::string(GetParam()));
    Run("frames 2");
    EXPECT_EQ(Dump()["gameScreen"]["soundsMuted"], true);
    EXPECT_EQ(Dump()["gameScreen"]["clock"]["shown"], false);
    std::vector<std::string> pair = FreePair(Dump()["board"]);
    Run("tap " + pair[0]);
    Run("tap " + pair[1]);
    EXPECT_TRUE(Plays(Dump()).empty());
}

TEST_P(WholeLevelTest, ARemovedPairPlaysItsSound) {
    Run(std::string("state style ") +
        (std::string(GetParam()).starts_with("Barnyard") ? "barnyard" : "classic"));
    // Without effects the classic look speaks for its pairs too.
    Run("pref int VisualEffectsOn 0");
    Run("load " + std::string(GetParam()));
    Run("frames 2");
    Dump();
    std::vector<std::string> pair = FreePair(Dump()["board"]);
    ASSERT_EQ(pair.size(), 2u);
    Run("tap " + pair[0]);
    Run("tap " + pair[1]);
    const std::vector<Sound> expected = PairSounds(
        KindOfName(pair[1]), engine().session().Get<GameLook>().style, false, /*showEffects=*/false);
    ASSERT_FALSE(expected.empty());
    std::vector<json> plays = Plays(Dump());
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back()["clip"], std::string(ClipOf(expected.back())->clip));
    EXPECT_FLOAT_EQ(plays.back()["volume"].get<float>(), 0.9f);
}

// Keeps the events the game sends.
class RecordingAnalytics : public AppAnalytics {
  public:
    // Holds a reference, so the caller's list must outlive this object, which AppAnalytics owns
    // once it is set.
    explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}
    void LogEvent(std::string_view name) override { events_.emplace_back(name); }
    // Drops the parameter's name and joins event and value with a space, as in "level_end 1_10".
    void LogEvent(std::string_view name, std::string_view, std::string_view value) override {
        events_.push_back(std::string(name) + " " + std::string(value));
    }

  private:
    std::vector<std::string>& events_;
};

TEST_P(WholeLevelTest, TheTwentiethThreeStarGameSendsItsMilestoneAndTheLevelEvents) {
    std::vector<std::string> events;
    AppAnalytics::Set(engine(), std::make_unique<RecordingAnalytics>(events));
    for (int count : {19, 20}) {
        events.clear();
        Run("pref int totalGamesWithThreeStars " + std::to_string(count));
        Run("load " + std::string(GetParam()));
        Run("frames 2");
        ClearBoard(0);
        Run("wait 1.1");
        EXPECT_EQ(engine().settings().GetInt("totalGamesWithThreeStars", 0), count + 1);
        std::vector<std::string> expected = {"level_end 1_10", "finalized_game 1_10"};
        if (count == 19) expected.push_back("Completed20Levels");
        // Only the events of a finished level; the start of a level has its own.
        std::erase_if(events, [](const std::string& event) {
            return !event.starts_with("level_end") && !event.starts_with("finalized") &&
                   !event.starts_with("Completed");
        });
        EXPECT_EQ(events, expected) << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, WholeLevelTest,
                         ::testing::Values("ClassicMahjongGameScene", "BarnyardMahjongGameScene",
                                           "RemasteredMahjongGameScene"));

}  // namespace
}  // namespace jw

namespace jw {
namespace {

TEST(BackgroundButton, CyclesTheElevenPicturesAndTheChristmasOnesSwitchMusicEffectsAndSounds) {
    EngineConfig config = jw::testing::GameTestConfig(jw::testing::FreshTestFolder("backgrounds"), 7,
                                                      {fs::path(JADEWELL_TEST_DIR) / "fixtures"});
    RecordingAudio audio;
    jw::testing::InProcessGame game(config);
    game.engine.SetAudio(&audio);
    game.engine.settings().SetInt("ClassicGameSceneBackground", 6);
    game.Run("load ClassicMahjongGameScene");
    game.Run("frames 2");
    game.engine.Dump();
    game.Run("tap BackgroundButton");
    json dump = game.engine.Dump();
    EXPECT_EQ(dump["settings"]["ClassicGameSceneBackground"], 7);
    EXPECT_EQ(game.engine.Find("Canvas/Background")->GetComponent<Image>()->sprite,
              "Backgrounds/Classic/Bg8");
    bool christmasMusic = false;
    for (const json& call : dump["audio"])
        christmasMusic = christmasMusic || call["clip"] == "ChristmasAudio/Music/gamemusic1";
    EXPECT_TRUE(christmasMusic);
    // A pair now bursts in Christmas colours and plays its Christmas sound, with the effects on.
    std::vector<std::string> pair = WholeLevelTest::FreePair(dump["board"]);
    game.Run("tap " + pair[0]);
    game.Run("tap " + pair[1]);
    dump = game.engine.Dump();
    bool christmasEffect = false;
    for (const json& request : dump["board"]["feedback"])
        if (request["request"] == "CreateEffect")
            christmasEffect =
                christmasEffect || request["effect"].get<std::string>().starts_with("christmas");
    EXPECT_TRUE(christmasEffect);
    std::vector<json> plays = WholeLevelTest::Plays(dump);
    ASSERT_FALSE(plays.empty());
    EXPECT_TRUE(plays.back()["clip"].get<std::string>().starts_with("ChristmasAudio/xmas-")) << plays.back();
    // After the last picture comes the first, with the classic music again.
    for (int press = 0; press < 4; ++press) game.Run("tap BackgroundButton");
    dump = game.engine.Dump();
    EXPECT_EQ(dump["settings"]["ClassicGameSceneBackground"], 0);
    EXPECT_EQ(WholeLevelTest::Plays(dump).back()["clip"].get<std::string>().rfind("ClassicAudio/Music/", 0),
              0u);
}

// The text and the lit stars of a level button on a level list, and a progress text, from a dump.
struct ShownResult {
    std::string text;
    int stars = 0;
};

ShownResult LevelButtonOf(const json& dump, int level) {
    const std::string button = "LevelButton" + std::to_string(level) + "/";
    ShownResult shown;
    for (const json& object : dump["objects"]) {
        const std::string path = object["path"];
        if (path.find("/" + button) == std::string::npos) continue;
        if (path.ends_with(button + "Text_ScoreTime")) shown.text = object.value("text", "");
        for (int star = 1; star <= 4; ++star)
            if (path.ends_with("/Image_Star" + std::to_string(star))) ++shown.stars;
    }
    return shown;
}

std::string TextOf(const json& dump, const std::string& pathEnd) {
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().ends_with(pathEnd)) return object.value("text", "<no text>");
    return "<missing " + pathEnd + ">";
}

class FastClearTest : public WholeLevelTest {};

// Level 1-1 has 24 tiles: a clear in half a minute is a fine result, kept on every screen that shows results
// and after the game starts again, while a time no hand can make on 1-2 is still no result.
TEST_P(FastClearTest, AClearInHalfAMinuteIsShownAndCountedAlsoAfterARestart) {
    Run("state chapterSelected 1");
    Run("state puzzleToPlay 1");
    Run("load ClassicMahjongGameScene");
    Run("frames 2");
    ASSERT_EQ(Dump()["board"]["tiles"].size(), 24u);
    ClearBoard(30);
    Run("wait 1");
    json dump = Dump();
    EXPECT_EQ(dump["gameScreen"]["endDialog"]["time"], "0:30");
    EXPECT_EQ(dump["gameScreen"]["endDialog"]["stars"], 4);

    // The end dialog's own Levels button, not the pause menu's hidden one.
    Run("tap LevelsButton");
    Run("wait 2");
    dump = Dump();
    ASSERT_EQ(dump["screen"], "ClassicLevelSelectScene");
    const ShownResult level1 = LevelButtonOf(dump, 1);
    EXPECT_EQ(level1.text, "0:30");
    EXPECT_EQ(level1.stars, 4);
    // 4 of 1260 stars is 0.3 %, and 6000 - 10 x 30 points.
    EXPECT_EQ(TextOf(dump, "ChapterProgress/Value"), "0.3% / 5,700");
    Run("load ClassicChaptersScene");
    Run("frames 2");
    EXPECT_EQ(TextOf(Dump(), "ChapterButton1/Progress"), "0.3% / 5,700");

    // Level 1-2 (30 tiles, 15 pairs) in 3 s is beyond anyone.
    game_.reset();
    const fs::path file = dataDir_ / "convert.dat";
    json scores = DecodeScoresFile(ReadWholeFile(file).value_or(""));
    ASSERT_TRUE(scores.is_object());
    scores["GameData"][0]["ChapterLevels"][1] =
        json({{"LevelID", 2}, {"ChapterID", 1}, {"Time_Secs", 3}, {"Time_Time", "0:03"}, {"Stars", 4}});
    std::ofstream(file, std::ios::binary) << scores.dump();  // plain JSON is read as it stands

    const jw::testing::CommandResult restarted =
        jw::testing::RunHeadlessGame(dataDir_,
                                     "state chapterSelected 1\nload ClassicLevelSelectScene\nwait 1\ndump\n"
                                     "load ClassicChaptersScene\nwait 1\ndump\n",
                                     "--seed 7 --data-dir " + dataDir_.string());
    ASSERT_EQ(restarted.exitStatus, 0) << ReadWholeFile(dataDir_ / "stderr.txt").value_or("");
    std::istringstream lines(restarted.output);
    std::string levelsLine, chaptersLine;
    std::getline(lines, levelsLine);
    std::getline(lines, chaptersLine);
    const json levels = json::parse(levelsLine, nullptr, false);
    const json chapters = json::parse(chaptersLine, nullptr, false);
    ASSERT_TRUE(levels.is_object() && chapters.is_object()) << restarted.output.substr(0, 200);
    EXPECT_EQ(levels["screen"], "ClassicLevelSelectScene");
    EXPECT_EQ(LevelButtonOf(levels, 1).text, "0:30");
    EXPECT_EQ(LevelButtonOf(levels, 1).stars, 4);
    EXPECT_EQ(LevelButtonOf(levels, 2).text, "");
    EXPECT_EQ(LevelButtonOf(levels, 2).stars, 0);
    EXPECT_EQ(TextOf(levels, "ChapterProgress/Value"), "0.3% / 5,700");
    EXPECT_EQ(TextOf(chapters, "ChapterButton1/Progress"), "0.3% / 5,700");
}

INSTANTIATE_TEST_SUITE_P(Classic, FastClearTest, ::testing::Values("ClassicMahjongGameScene"));

}  // namespace
}  // namespace jw
