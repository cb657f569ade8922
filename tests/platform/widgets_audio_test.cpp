/*
 * Checks sound at two levels. In counting mode the engine plays AudioSource components, game time
 * decides when a voice ends, and the calls made are kept for comparison. In device mode the tests
 * drive SdlAudio directly, by default through SDL's dummy driver, and skip where no device opens.
 * The helpers at the top build the clips in memory, and each clip is written to the pack folder
 * before it is loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

// Puts the low byte first: 8000, which is 0x1F40, in 4 bytes gives 40 1F 00 00. `bytes` may be at
// most 8, since shifting a 64-bit value by 64 is undefined.
std::string LittleEndian(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// Silence, 16-bit mono at 8000 Hz.
std::string Wave(float seconds) {
    // Half a second gives 4000 samples and so 8000 bytes of data.
    uint64_t samples = static_cast<uint64_t>(seconds * 8000);
    std::string data(samples * 2, '\0');
    std::string format = LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(8000, 4) +
                         LittleEndian(16000, 4) + LittleEndian(2, 2) + LittleEndian(16, 2);
    std::string body =
        "WAVEfmt " + LittleEndian(16, 4) + format + "data" + LittleEndian(data.size(), 4) + data;
    // The RIFF size counts what follows it: 36 bytes of headers and the data, so 8036 for half a
    // second.
    return "RIFF" + LittleEndian(body.size(), 4) + body;
}

// The two pages of an Ogg Vorbis stream that give its length: the identification header and the last page.
std::string VorbisPages(uint64_t rate, uint64_t samples) {
    // The zero bytes come from std::string(n, '\0') because a literal holding a NUL would be cut
    // off there when turned into a string.
    std::string first = "OggS" + std::string(2, '\0') + LittleEndian(0, 8) + std::string(13, '\0') +
                        "\x01vorbis" + LittleEndian(0, 4) + "\x02" + LittleEndian(rate, 4) +
                        std::string(16, '\0');
    std::string last =
        "OggS" + std::string(1, '\0') + "\x04" + LittleEndian(samples, 8) + std::string(13, '\0');
    return first + last;
}

class AudioTest : public WidgetsTest {
  protected:
    AudioTest() : audio(engine.packed(), SdlAudio::Mode::Counting) {
        WriteFileAtomically(packDir / "Audio" / "click.wav", Wave(0.5f));
        engine.SetAudio(&audio);
    }
    // Runs before the `audio` member is destroyed, while the engine in the base class is still
    // alive, so the engine is not left with a pointer to a dead object.
    ~AudioTest() override { engine.SetAudio(nullptr); }

    AudioSource& Source() {
        AudioSource& source = canvas.CreateChild("Sound").AddComponent<AudioSource>();
        source.clip = "Audio/click";
        return source;
    }
    SdlAudio audio;
};

TEST_F(AudioTest, ClipLengthsComeFromTheFilesAndBadClipsAreRefused) {
    // 66150 samples at 44100 a second last 1.5 s.
    WriteFileAtomically(packDir / "Audio" / "song.ogg", VorbisPages(44100, 66150));
    WriteFileAtomically(packDir / "Audio" / "noise.ogg", "not a sound at all");
    EXPECT_FLOAT_EQ(audio.ClipLength(audio.LoadClip("Audio/click")), 0.5f);
    EXPECT_FLOAT_EQ(audio.ClipLength(audio.LoadClip("Audio/song")), 1.5f);
    // Drops whatever the good clips logged, so the two lines counted below are one for "noise" and
    // one for "none", though "none" is asked for twice.
    Log::Get().Clear();
    EXPECT_EQ(audio.LoadClip("Audio/noise"), -1);
    EXPECT_EQ(audio.LoadClip("Audio/none"), -1);
    EXPECT_EQ(audio.LoadClip("Audio/none"), -1);
    EXPECT_TRUE(Log::Get().Contains("Audio clip Audio/none not found"));
    EXPECT_EQ(Log::Get().Lines().size(), 2u) << "each bad clip is told once";
}

TEST_F(AudioTest, ACountedVoicePlaysForItsClipLengthInGameTimeAndNotWhilePaused) {
    AudioSource& source = Source();
    source.SetVolume(0.8f);
    Frames(1, 0);
    source.Play();
    Frames(2, 0.125f);
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying()) << "a paused source is silent";
    // These ten frames are 1.25 s, longer than the whole clip. Only 0.25 s were played before the
    // pause, so two more frames of 0.125 s are needed to reach 0.5 s.
    Frames(10, 0.125f);
    source.UnPause();
    Frames(1, 0.125f);
    EXPECT_TRUE(source.isPlaying()) << "the pause did not count";
    Frames(1, 0.125f);
    EXPECT_FALSE(source.isPlaying()) << "0.5 s of play are over";

    source.loop = true;
    source.Play();
    Frames(20, 0.125f);
    EXPECT_TRUE(source.isPlaying()) << "a loop plays until stopped";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    std::vector<std::string> actions;
    for (const auto& call : audio.Calls()) {
        actions.push_back(call.action);
        EXPECT_EQ(call.clip, "Audio/click");
        EXPECT_FLOAT_EQ(call.volume, 0.8f);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"play", "pause", "resume", "stop", "play", "stop"}))
        << "playing again first stops the voice under way";
}

TEST_F(AudioTest, PlayOnAwakeStartsAndDestructionStops) {
    AudioSource& source = Source();
    // Has to be set before the first frame, as that frame starts the source.
    source.playOnAwake = true;
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().Destroy();
    Frames(1);
    ASSERT_EQ(audio.Calls().size(), 2u);
    EXPECT_EQ(audio.Calls()[1].action, "stop");
}

TEST(SdlAudioDevice, PlaysThroughTheDummyDevice) {
    // The final 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PackedData packed;
    auto folder = WidgetsFolder("pack");
    WriteFileAtomically(folder / "Audio" / "click.wav", Wave(0.5f));
    packed.AddRootBack(folder);
    SdlAudio audio(packed, SdlAudio::Mode::Device);
    if (!audio.deviceOpen()) GTEST_SKIP() << "no audio device here";
    int voice = audio.Play(audio.LoadClip("Audio/click"), 1, true);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FALSE(audio.IsPlaying(voice + 1)) << "an id never handed out";
}

TEST(SdlAudioDevice, MusicStreamsOneSongAtATimeBesideTheSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PackedData packed;
    auto folder = WidgetsFolder("pack");
    WriteFileAtomically(folder / "Audio" / "click.wav", Wave(0.5f));
    // Thirty seconds outlast the test, so a song that falls silent here was paused, stopped or
    // replaced and did not simply run out.
    WriteFileAtomically(folder / "ClassicAudio" / "Music" / "song1.wav", Wave(30));
    WriteFileAtomically(folder / "ClassicAudio" / "Music" / "song2.wav", Wave(30));
    packed.AddRootBack(folder);
    SdlAudio audio(packed, SdlAudio::Mode::Device);
    if (!audio.deviceOpen()) GTEST_SKIP() << "no audio device here";
    int song1 = audio.LoadClip("ClassicAudio/Music/song1");
    ASSERT_GE(song1, 0);
    EXPECT_FLOAT_EQ(audio.ClipLength(song1), 30) << "a streamed song knows its length";
    int first = audio.Play(song1, 0.5f, true);
    int click = audio.Play(audio.LoadClip("Audio/click"), 1, true);
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(click));
    audio.Pause(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Resume(first);
    EXPECT_TRUE(audio.IsPlaying(first));

    int second = audio.Play(audio.LoadClip("ClassicAudio/Music/song2"), 0.5f, false);
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_FALSE(audio.IsPlaying(first)) << "the next song takes the stream";
    // `first` is a stale id by now, so Stop has to go by the id and not just halt whatever the
    // stream is playing.
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second)) << "stopping a song already over leaves the next one alone";
    EXPECT_TRUE(audio.IsPlaying(click)) << "sounds play beside the music";
    audio.Stop(second);
    EXPECT_FALSE(audio.IsPlaying(second));
}

}  // namespace
}  // namespace jw
