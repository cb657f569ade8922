/*
 * Checks which clips a tile kind asks for, the clip and volume behind a sound, and what music and
 * effects request from the audio device. The first two tests call plain lookup functions; the
 * others run a real Engine over a scripted backend that makes no sound and records play and stop
 * requests. A music test asks for a playlist, ends the voices by hand, steps frames and compares
 * what was started since the last look. Song counters live in the engine's settings, so the
 * fixture gives its engine a fresh data folder.
 */
#include <gtest/gtest.h>

#include "tests/TestFolders.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/MusicEffect.h"
#include "audio/Sound.h"
#include "audio/SoundEffect.h"
#include "board/GameLook.h"
#include "board/GameModes.h"
#include "platform/Audio.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"

namespace jw {
namespace {

TEST(PairSounds, FollowTheStyleTheChristmasVariantAndTheEffectsSwitch) {
    struct Case {
        const char* kind;
        Styles style;
        bool christmas;
        bool showEffects;
        std::vector<std::string_view> clips;
    };
    // An empty list means the pair is silent. Classic bamboo_3 is silent while effects are shown
    // and sounds once they are off; with Christmas on it gets the Christmas clip although effects
    // are shown. Barnyard has clips in both positions of the switch. There wind_west takes the
    // character clip while wind_south keeps the wind clip, so the whole kind decides and not just
    // the part before the underscore.
    const Case cases[] = {
        {"bamboo_3", Styles::remastered, false, true, {}},
        {"bamboo_3", Styles::classic, false, true, {}},
        {"bamboo_3", Styles::classic, false, false, {"Audio/bamboo-tile"}},
        {"bamboo_3", Styles::classic, true, true, {"ChristmasAudio/xmas-bamboo-tile"}},
        {"wind_west", Styles::barnyard, false, true, {"Audio/character-tile"}},
        {"wind_south", Styles::barnyard, false, true, {"Audio/wind-tile"}},
        {"character_5", Styles::barnyard, false, false, {"BarnyardAudio/rabbit"}},
        {"dragon_red", Styles::barnyard, false, true, {"BarnyardAudio/rooster"}},
        {"flower_plum", Styles::barnyard, false, true, {"BarnyardAudio/dog"}},
        {"season_winter", Styles::classic, true, false, {"ChristmasAudio/xmas-season-tile"}},
        {"circle_9", Styles::classic, false, false, {"Audio/circle-tile"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> clips;
        for (Sound sound : PairSounds(c.kind, c.style, c.christmas, c.showEffects))
            clips.push_back(ClipOf(sound)->clip);
        // Several rows share the kind bamboo_3, so the message adds style, Christmas and effects
        // to tell which row failed.
        EXPECT_EQ(clips, c.clips) << c.kind << " style " << static_cast<int>(c.style) << " christmas "
                                  << c.christmas << " effects " << c.showEffects;
    }
}

TEST(Sounds, ClicksPlayAtHalfVolumeAndTheClipWithASpaceIsKept) {
    EXPECT_FLOAT_EQ(ClipOf(Sound::click)->volume, 0.5f);
    EXPECT_EQ(ClipOf(Sound::click1)->clip, "Audio/click 1");
    EXPECT_FLOAT_EQ(ClipOf(Sound::click1)->volume, 0.5f);
    EXPECT_FLOAT_EQ(ClipOf(Sound::win2)->volume, 0.9f);
    // A number without a sound of its own must give an empty result, which callers have to test
    // before they dereference it.
    EXPECT_FALSE(ClipOf(static_cast<Sound>(48)));
    EXPECT_EQ(SoundNamed("xmasbadtile"), Sound::xmasbadtile);
}

// Clips end when the test says so.
class ScriptedAudio : public AudioBackend {
  public:
    // The handle is the position in clips, so the first load gives 0 and the second 1. A missing
    // path returns -1 and uses up no position. Loading the same path twice gives two handles.
    int LoadClip(std::string_view path) override {
        if (missing.count(std::string(path))) return -1;
        clips.emplace_back(path);
        return static_cast<int>(clips.size()) - 1;
    }
    // The longest run of frames here adds up to one second, far below this length, so a song ends
    // only through EndAll or Stop.
    float ClipLength(int) const override { return 60; }
    // Voices are numbered apart from clips, by their position in playing. Entries are never
    // removed, so an old voice number stays valid and is not given out again.
    int Play(int clip, float volume, bool loop) override {
        Record({"play", clips[clip], volume, loop});
        playing.push_back(true);
        return static_cast<int>(playing.size()) - 1;
    }
    // The record carries no clip name, so a test can tell that something was stopped but not which
    // voice.
    void Stop(int voice) override {
        Record({"stop", "", 1, false});
        playing[voice] = false;
    }
    void Pause(int voice) override { playing[voice] = false; }
    void Resume(int voice) override { playing[voice] = true; }
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override { return playing[voice]; }
    // Keeps the size and only clears the flags, so the engine can still ask about voices it holds.
    // Nothing is recorded, as a clip that runs out is not a request.
    void EndAll() { playing.assign(playing.size(), false); }

    std::set<std::string> missing;
    std::vector<std::string> clips;
    std::vector<bool> playing;
};

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config_.dataDir = jw::testing::FreshTestFolder("music");
        engine_ = std::make_unique<Engine>(config_);
        engine_->SetAudio(&audio_);
    }
    // The arrival check is set through a free function and outlives the engine. The fetching test
    // hands over a lambda that refers to its own local variables, so it has to be gone before
    // another test steps a frame.
    void TearDown() override { SetDataArrivalCheck({}); }
    // Empties the backend's record, stops included, so each call covers only what came since the
    // one before. The volume is cut to three characters: 0.7 is printed as 0.700000 and becomes
    // "0.7", and 0.75 would look the same.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> played;
        for (const AudioCall& call : audio_.TakeCalls())
            if (call.action == "play")
                played.push_back(call.clip + "@" + std::to_string(call.volume).substr(0, 3));
        return played;
    }

    // Members are destroyed in reverse order, so the engine goes before the backend it was given a
    // pointer to.
    EngineConfig config_;
    ScriptedAudio audio_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(MusicTest, APlaylistPlaysSongAfterSongAndStartsAgainAfterTheLast) {
    MusicEffect::Play(*engine_, Music::classicgamemusic);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ClassicAudio/Music/gamemusic1@0.7"});
    std::vector<std::string> next;
    // Five songs and five endings: the rounds start songs 2, 3, 4, 5 and then 1 again. The stored
    // counter is zero-based, so it ends at 0.
    for (int song = 0; song < 5; ++song) {
        audio_.EndAll();
        engine_->Frame(0.02f);
        for (const std::string& clip : PlayedClips()) next.push_back(clip);
    }
    EXPECT_EQ(next, (std::vector<std::string>{
                        "ClassicAudio/Music/gamemusic2@0.7", "ClassicAudio/Music/gamemusic3@0.7",
                        "ClassicAudio/Music/gamemusic4@0.7", "ClassicAudio/Music/gamemusic5@0.7",
                        "ClassicAudio/Music/gamemusic1@0.7"}));
    EXPECT_EQ(engine_->settings().GetInt("ClassicMusicSongOn", -1), 0);
}

TEST_F(MusicTest, TheSamePlaylistGoesOnAnotherSwitchesAndAnOutOfRangeCounterPlaysTheLastSong) {
    // The playlist ends at gamemusic4, so a stored 9 is past its end. It is held to the last song,
    // and the next step wraps round to gamemusic1.
    engine_->settings().SetInt("BarnyardMusicSongOn", 9);
    MusicEffect::Play(*engine_, Music::classicgamemusic);
    MusicEffect::Play(*engine_, Music::classicgamemusic);
    EXPECT_EQ(PlayedClips().size(), 1u);
    MusicEffect::Play(*engine_, Music::barnyardgamemusic);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"BarnyardAudio/Music/gamemusic4@1.0"});
    audio_.EndAll();
    engine_->Frame(0.02f);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"BarnyardAudio/Music/gamemusic1@1.0"});
    MusicEffect::Play(*engine_, Music::none);
    engine_->Frame(0.02f);
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(MusicTest, MutedMusicNeitherSoundsNorAdvancesAndAMissingSongLeavesThePlaylistSilent) {
    // A stored 1 mutes the music, whatever the key's name suggests.
    engine_->settings().SetInt("MusicOn", 1);
    MusicEffect::Play(*engine_, Music::xmasmusic);
    for (int frame = 0; frame < 5; ++frame) engine_->Frame(0.02f);
    EXPECT_TRUE(PlayedClips().empty());
    // The default of -1 comes back only if the key was never written; a playlist that had started
    // stepping would have stored a song number.
    EXPECT_EQ(engine_->settings().GetInt("XmasMusicSongOn", -1), -1);

    // Another run beside this one starts from its own stored switch and leaves this one's alone.
    EngineConfig otherConfig;
    otherConfig.dataDir = jw::testing::FreshTestFolder("music-other");
    ScriptedAudio otherAudio;
    Engine other(otherConfig);
    other.SetAudio(&otherAudio);
    for (int song = 1; song <= 5; ++song)
        otherAudio.missing.insert("ClassicAudio/Music/gamemusic" + std::to_string(song));
    MusicEffect::Play(other, Music::classicgamemusic);
    for (int frame = 0; frame < 20; ++frame) other.Frame(0.02f);
    EXPECT_FALSE(other.settings().HasKey("ClassicMusicSongOn"));  // no counter stepped, nothing written
    // Asked again once the songs are there, the playlist plays.
    otherAudio.missing.clear();
    // Another playlist is asked for in between because a repeated request for the current one just
    // lets it go on. Its song may be recorded too, which is why only the last call is compared.
    MusicEffect::Play(other, Music::barnyardgamemusic);
    MusicEffect::Play(other, Music::classicgamemusic);
    const std::vector<AudioCall> otherCalls = otherAudio.TakeCalls();
    ASSERT_FALSE(otherCalls.empty());
    EXPECT_EQ(otherCalls.back().action, "play");
    EXPECT_EQ(otherCalls.back().clip, "ClassicAudio/Music/gamemusic1");
    // The first engine is still muted after the second one has played, so the switch belongs to an
    // engine and is not shared.
    MusicEffect::Play(*engine_, Music::classicgamemusic);
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(MusicTest, ASongStillBeingFetchedStartsWhenItArrivesWithoutSteppingTheCounter) {
    bool arriving = true;
    std::vector<std::string> asked;
    SetDataArrivalCheck([&](std::string_view folder) {
        asked.emplace_back(folder);
        return arriving;
    });
    for (int song = 1; song <= 5; ++song)
        audio_.missing.insert("ClassicAudio/Music/gamemusic" + std::to_string(song));
    MusicEffect::Play(*engine_, Music::classicgamemusic);
    for (int frame = 0; frame < 20; ++frame) engine_->Frame(0.05f);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_FALSE(engine_->settings().HasKey("ClassicMusicSongOn"));
    ASSERT_FALSE(asked.empty());
    // Only the song about to play is asked for, not the whole playlist.
    EXPECT_EQ(asked.front(), "ClassicAudio/Music/gamemusic1");

    audio_.missing.clear();
    // Both conditions change before the next frame. A song that is missing and no longer arriving
    // would be the case of the silent playlist above. No new Play request is made: the waiting
    // playlist starts by itself, once, with its first song.
    arriving = false;
    for (int frame = 0; frame < 20; ++frame) engine_->Frame(0.05f);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ClassicAudio/Music/gamemusic1@0.7"});
}

TEST_F(MusicTest, EachEffectCutsTheLastAndMutedEffectsOnlyCut) {
    SoundEffect::Play(*engine_, Sound::sleeping);
    SoundEffect::Play(*engine_, Sound::win2);
    std::vector<AudioCall> calls = audio_.TakeCalls();
    // The three calls are play, stop, play: the first effect has nothing to cut, the second stops
    // it before it starts.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].action, "stop");
    EXPECT_EQ(calls[2].clip, "Audio/win2");
    engine_->session().Get<SoundSwitch>().isMute = true;
    SoundEffect::Play(*engine_, Sound::badtile);
    calls = audio_.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].action, "stop");
}

}  // namespace
}  // namespace jw
