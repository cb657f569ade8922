// The generated sounds and music: every clip the game asks for is there, decodes, and is neither silent,
// clipped, cut short nor too long.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "tools/audio/Composer.h"
#include "tools/audio/MusicCatalog.h"
#include "tools/audio/Score.h"
#include "tools/audio/SignalStats.h"
#include "tools/audio/VorbisCodec.h"

namespace jw::audiogen {
namespace {

// Default folder for FileOf and Decoded, so a call that names no folder checks the desktop files.
// Both folders come from build macros, so the tests read what the build generated, not checked-in
// files.
const std::filesystem::path kDataFolder = JADEWELL_GENERATED_DATA_DIR;
// The browser build's smaller copies of the music.
const std::filesystem::path kWebDataFolder = JADEWELL_WEB_DATA_DIR;

const std::vector<std::string> kEffectClips = {
    "Audio/click",
    "Audio/bamboo-tile",
    "Audio/circle-tile",
    "Audio/red-dragon",
    "Audio/green-dragon",
    "Audio/white-dragon",
    "Audio/bad-tile",
    "Audio/end-game",
    "Audio/character-tile",
    "Audio/wind-tile",
    "Audio/season-tile",
    "Audio/win1",
    "Audio/win2",
    "Audio/fail1",
    "Audio/fail2",
    "Audio/sleeping",
    "Audio/refresh",
    "Audio/openworld",
    "Audio/click 1",
    "Audio/flower-tile",
    "BarnyardAudio/dog",
    "BarnyardAudio/cat",
    "BarnyardAudio/rabbit",
    "BarnyardAudio/chicken",
    "BarnyardAudio/duck",
    "BarnyardAudio/horse",
    "BarnyardAudio/cow",
    "BarnyardAudio/pig",
    "BarnyardAudio/goat",
    "BarnyardAudio/sheep",
    "BarnyardAudio/turkey",
    "BarnyardAudio/bull",
    "BarnyardAudio/chick",
    "BarnyardAudio/farmer",
    "BarnyardAudio/tractor",
    "BarnyardAudio/rooster",
    "BarnyardAudio/othertilematch",
    "ChristmasAudio/xmas-bamboo-tile",
    "ChristmasAudio/xmas-circle-tile",
    "ChristmasAudio/xmas-red-dragon",
    "ChristmasAudio/xmas-green-dragon",
    "ChristmasAudio/xmas-white-dragon",
    "ChristmasAudio/xmas-bad-tile",
    "ChristmasAudio/xmas-end-game",
    "ChristmasAudio/xmas-character-tile",
    "ChristmasAudio/xmas-wind-tile",
    "ChristmasAudio/xmas-season-tile",
    "ChristmasAudio/xmas-flower-tile",
};

// Unlike the effects, these must exist in both the desktop and the browser folder, because two
// tests decode each name from each.
const std::vector<std::string> kMusicPieces = {
    "ClassicAudio/Music/gamemusic1",   "ClassicAudio/Music/gamemusic2",   "ClassicAudio/Music/gamemusic3",
    "ClassicAudio/Music/gamemusic4",   "ClassicAudio/Music/gamemusic5",   "BarnyardAudio/Music/gamemusic1",
    "BarnyardAudio/Music/gamemusic2",  "BarnyardAudio/Music/gamemusic3",  "BarnyardAudio/Music/gamemusic4",
    "ChristmasAudio/Music/gamemusic1", "ChristmasAudio/Music/gamemusic2",
};

// The loop that barnyard screens may play under the music.
const std::string kFarmyardAmbience = "BarnyardAudio/farmyard-ambience";

// The extension is appended to the name as text before joining, so the slashes in a clip name
// become subfolders: "Audio/click" gives "Audio/click.ogg" below the folder.
std::filesystem::path FileOf(const std::string& clip, const std::filesystem::path& folder = kDataFolder) {
    return folder / (clip + ".ogg");
}

// Decoded clips are kept across tests: decoding eleven pieces of music takes a while.
const AudioBuffer* Decoded(const std::string& clip, const std::filesystem::path& folder = kDataFolder) {
    // The key is the full path, not the clip name, so the desktop and browser copies of one piece
    // get separate entries. A failed decode is stored as an empty optional, so a missing file is
    // tried once and then reported as null by each later call. The map's nodes don't move when
    // others are added, so a pointer handed out earlier stays valid while further clips are
    // decoded.
    static std::map<std::filesystem::path, std::optional<AudioBuffer>> cache;
    const std::filesystem::path file = FileOf(clip, folder);
    auto found = cache.find(file);
    // The file is read only when the lookup misses. The iterator from emplace then serves the same
    // return path as a hit.
    if (found == cache.end()) found = cache.emplace(file, ReadOggVorbis(file)).first;
    return found->second ? &*found->second : nullptr;
}

// The level of the stretch from `fromEndSeconds` before the end up to `toEndSeconds` before it.
double RmsNearEnd(const AudioBuffer& buffer, double fromEndSeconds, double toEndSeconds) {
    // Seconds are cut down to whole frames before multiplying by the channel count, so a stretch
    // starts on a frame's first channel. At 44100 Hz in stereo, 0.005 s is 220.5 frames, cut to
    // 220, which makes 440 samples. The clamp to the buffer's size keeps the subtractions below
    // from wrapping around when a clip is shorter than the stretch.
    const auto samplesFor = [&buffer](double seconds) {
        return std::min(buffer.samples.size(),
                        static_cast<size_t>(seconds * buffer.sampleRate) * buffer.channels);
    };
    const size_t first = buffer.samples.size() - samplesFor(fromEndSeconds);
    const size_t last = buffer.samples.size() - samplesFor(toEndSeconds);
    double squares = 0.0;
    for (size_t i = first; i < last; ++i)
        squares += static_cast<double>(buffer.samples[i]) * buffer.samples[i];
    // An empty stretch, as from an empty buffer or from equal bounds, gives 0 and avoids a
    // division by zero.
    return last > first ? std::sqrt(squares / (last - first)) : 0.0;
}

TEST(AudioAssets, EveryEffectClipIsShortCleanAndAudible) {
    for (const std::string& clip : kEffectClips) {
        SCOPED_TRACE(clip);
        const AudioBuffer* sound = Decoded(clip);
        // A fatal check, because the pointer is dereferenced next. It ends the whole test, so the
        // clips after a missing one are not looked at in that run.
        ASSERT_NE(sound, nullptr) << "missing or not Ogg Vorbis: " << FileOf(clip);
        const SignalStats stats = MeasureSignal(*sound);
        EXPECT_GE(stats.seconds, 0.1);
        EXPECT_LE(stats.seconds, 1.5);
        // Full scale is 1.0, and a sample that reaches it counts as clipped, hence the strict
        // comparison. The peak and the RMS level are both given a floor, since a single loud spike
        // in a silent clip would satisfy the peak alone.
        EXPECT_LT(stats.peak, 1.0) << "clipped";
        EXPECT_GT(stats.peak, 0.3) << "too quiet";
        EXPECT_GT(stats.rms, 0.02) << "nearly silent";
    }
}

// The browser's copies too.
TEST(AudioAssets, EveryPieceOfMusicIsFullLengthStereoAndEndsRatherThanStops) {
    for (const std::filesystem::path& folder : {kDataFolder, kWebDataFolder}) {
        for (const std::string& piece : kMusicPieces) {
            SCOPED_TRACE(FileOf(piece, folder));
            const AudioBuffer* music = Decoded(piece, folder);
            ASSERT_NE(music, nullptr) << "missing or not Ogg Vorbis";
            EXPECT_EQ(music->channels, 2);
            // The level of the whole piece is the yardstick for its last second below. With an
            // overall RMS of 0.1, the last second must stay under 0.03, so a quiet piece is held
            // to a proportionally quieter ending.
            const SignalStats stats = MeasureSignal(*music);
            EXPECT_GE(stats.seconds, 90.0);
            EXPECT_LE(stats.seconds, 180.0);
            EXPECT_LT(stats.peak, 1.0) << "clipped";
            EXPECT_GT(stats.rms, 0.03) << "nearly silent";
            // A piece that was cut off mid-phrase would still be loud in its last second.
            EXPECT_LT(RmsNearEnd(*music, 1.0, 0.0), stats.rms * 0.3);
        }
    }
}

// The browser downloads its music, so its copy of a piece is the same piece in fewer bytes.
TEST(AudioAssets, TheBrowsersCopyOfEachPieceIsTheSamePieceSmaller) {
    for (const std::string& piece : kMusicPieces) {
        SCOPED_TRACE(piece);
        // Both pointers are held at once, which works because Decoded keeps its entries in place
        // while it adds the second.
        const AudioBuffer* desktop = Decoded(piece);
        const AudioBuffer* browser = Decoded(piece, kWebDataFolder);
        ASSERT_NE(desktop, nullptr);
        ASSERT_NE(browser, nullptr);
        // The count covers all channels, so a browser copy that was trimmed, resampled or mixed
        // down to mono fails here. Only the encoding may differ.
        EXPECT_EQ(browser->samples.size(), desktop->samples.size());
        // The level may drift by 5 percent of the desktop's: for an RMS of 0.10 the browser copy
        // must lie between 0.095 and 0.105. Lossy encoding changes single samples, so they are not
        // compared one by one.
        EXPECT_NEAR(MeasureSignal(*browser).rms, MeasureSignal(*desktop).rms,
                    0.05 * MeasureSignal(*desktop).rms);
        // A copy that merely shaves off a few bytes isn't enough: it must be at least a tenth
        // smaller than the desktop file.
        EXPECT_LT(std::filesystem::file_size(FileOf(piece, kWebDataFolder)),
                  0.9 * std::filesystem::file_size(FileOf(piece)));
    }
}

// The seam is judged by comparing the last 5 ms with the 100 ms just before them, not with the
// whole loop. A loop that happens to be calm near its end therefore passes, while one that drops
// below 40 percent of its own recent level fails.
TEST(AudioAssets, FarmyardAmbienceLoopsWithoutFadingAtTheSeam) {
    const AudioBuffer* loop = Decoded(kFarmyardAmbience);
    ASSERT_NE(loop, nullptr) << "missing or not Ogg Vorbis: " << FileOf(kFarmyardAmbience);
    const SignalStats stats = MeasureSignal(*loop);
    EXPECT_GE(stats.seconds, 5.0);
    EXPECT_LE(stats.seconds, 30.0);
    EXPECT_LT(stats.peak, 1.0) << "clipped";
    EXPECT_GT(stats.rms, 0.02) << "nearly silent";
    // A loop whose end fades out would dip every time it comes round.
    EXPECT_GT(RmsNearEnd(*loop, 0.005, 0.0), 0.4 * RmsNearEnd(*loop, 0.105, 0.005));
}

// Catches one recording generated under two names, across effects, music and ambience together.
// Only the desktop folder is read, since the browser's music is meant to be the same pieces.
TEST(AudioAssets, NoTwoClipsAreTheSameSound) {
    std::vector<std::string> clips = kEffectClips;
    clips.insert(clips.end(), kMusicPieces.begin(), kMusicPieces.end());
    clips.push_back(kFarmyardAmbience);
    std::map<size_t, std::string> seen;
    for (const std::string& clip : clips) {
        const AudioBuffer* sound = Decoded(clip);
        ASSERT_NE(sound, nullptr) << clip;
        // The hash starts from the sample count and folds in each sample in order, so equal sample
        // sequences always get equal fingerprints. Overflow wraps, which is well defined for
        // size_t. Channel count and sample rate are not part of it.
        size_t fingerprint = sound->samples.size();
        for (float sample : sound->samples) fingerprint = fingerprint * 31 + std::hash<float>{}(sample);
        // When the fingerprint is already present, emplace leaves the map unchanged and returns
        // the earlier entry, which gives the message the name of the other clip.
        const auto [previous, added] = seen.emplace(fingerprint, clip);
        EXPECT_TRUE(added) << clip << " sounds exactly like " << previous->second;
    }
}

TEST(AudioAssets, AllAudioTogetherStaysUnderFortyMegabytes) {
    std::uintmax_t bytes = 0;
    // A one-element list lets the ambience go through the same loop as the two others, whose
    // pointers must all have one type.
    const std::vector<std::string> ambience = {kFarmyardAmbience};
    for (const auto* list : {&kEffectClips, &kMusicPieces, &ambience}) {
        for (const std::string& clip : *list) {
            std::error_code error;
            // The overload with an error code doesn't throw, so a missing file fails the test with
            // the clip's name.
            const auto size = std::filesystem::file_size(FileOf(clip), error);
            ASSERT_FALSE(error) << clip;
            bytes += size;
        }
    }
    // Decimal megabytes, counting the desktop files only. The browser's copies don't add to the
    // sum.
    EXPECT_LT(bytes, 40u * 1000u * 1000u);
}

// Every note's time and the slowing ending rest on this sum over the tempo changes.
TEST(AudioAssets, ScoreTimeFollowsEachTempoChange) {
    Score score;
    // Each entry is a beat and the tempo in beats per minute from there on. At 120 a beat lasts
    // 0.5 s, so beat 8 falls at 4 s; at 60 the next two beats take 1 s each, reaching 6 s at beat
    // 10; at 30 a beat lasts 2 s, so beat 11 falls at 8 s. Beats 8 and 10 sit exactly on a change,
    // where the old tempo must count up to the beat and no further.
    score.tempo = {{0.0, 120.0}, {8.0, 60.0}, {10.0, 30.0}};
    const std::vector<std::pair<double, double>> beatsAndSeconds = {{0.0, 0.0}, {4.0, 2.0},  {8.0, 4.0},
                                                                    {9.0, 5.0}, {10.0, 6.0}, {11.0, 8.0}};
    for (const auto& [beat, seconds] : beatsAndSeconds)
        EXPECT_DOUBLE_EQ(score.SecondsAt(beat), seconds) << beat;
}

// Folds a scale degree from any octave into 0 to 6. The remainder of a negative number is negative
// in C++, hence the added 7: degree -1 gives -1, then 6, and degree 9 gives 2.
int StepOf(int degree) {
    return ((degree % 7) + 7) % 7;
}

// The music is composed, not strung together: each bar's tune fills the bar, the opening theme pauses on
// the dominant halfway and closes on the tonic, and the piece ends on the tonic chord.
TEST(AudioAssets, EveryPieceIsComposedInPhrasesThatComeHome) {
    // Scale steps count from 0, so the dominant, the fifth step of the scale, is 4.
    constexpr int kTonic = 0;
    constexpr int kDominant = 4;
    for (const PieceRecipe& piece : MusicCatalog()) {
        SCOPED_TRACE(std::string(piece.path));
        // The style and the sketch draw from one generator, in this order. Swapping the calls, or
        // giving each its own generator, would examine a different sketch for the same seed.
        SeededRandom random(piece.seed);
        const MusicStyle style = ChooseStyle(piece.family, random);
        const Sketch sketch = ComposeSketch(style, random);
        ASSERT_FALSE(sketch.bars.empty());
        for (const SketchBar& bar : sketch.bars) {
            if (bar.kind == SectionKind::intro) continue;
            ASSERT_FALSE(bar.melody.empty());
            const MelodyNote& last = bar.melody.back();
            // Checks where the last note ends, not whether there are gaps before it: in a bar of
            // four beats, a last note on beat 3 must last one beat.
            EXPECT_DOUBLE_EQ(last.beat + last.beats, style.beatsPerBar);
            if (bar.kind != SectionKind::theme || bar.theme != 0) continue;
            // Each line is an implication: only the named bar of the phrase is constrained. Bars
            // count from 0, so 3 is the fourth bar, judged by its chord, and 7 the eighth, judged
            // by its last melody note.
            EXPECT_TRUE(bar.barInPhrase != 3 || bar.chordRoot == kDominant);
            EXPECT_TRUE(bar.barInPhrase != 7 || StepOf(last.degree) == kTonic);
        }
        const SketchBar& final = sketch.bars.back();
        EXPECT_EQ(final.kind, SectionKind::ending);
        EXPECT_EQ(final.chordRoot, kTonic);
        EXPECT_EQ(StepOf(final.melody.back().degree), kTonic);
    }
}

// Classic music keeps to the five notes of the major pentatonic scale, tune and chords alike.
TEST(AudioAssets, ClassicPiecesUseOnlyThePentatonicScale) {
    constexpr int kPercussionChannel = 9;
    for (const PieceRecipe& piece : MusicCatalog()) {
        if (piece.family != MusicFamily::classic) continue;
        SCOPED_TRACE(std::string(piece.path));
        SeededRandom random(piece.seed);
        // The finished score is compared against a tonic found separately, by choosing the style
        // from a fresh generator with the piece's seed. The test thus depends on ComposePiece
        // arriving at the same tonic from that seed.
        const int tonic = ChooseStyle(piece.family, random).tonic;
        const Score score = ComposePiece(piece);
        ASSERT_FALSE(score.notes.empty());
        for (const ScoreNote& note : score.notes) {
            if (note.channel == kPercussionChannel) continue;
            // Distance above the tonic in semitones, folded into one octave, with 12 added because
            // keys below the tonic give a negative remainder. With tonic 62, key 59 gives -3 and
            // then 9, which is allowed, while key 61 gives 11, which is not.
            const int pitchClass = ((note.key - tonic) % 12 + 12) % 12;
            EXPECT_TRUE(pitchClass == 0 || pitchClass == 2 || pitchClass == 4 || pitchClass == 7 ||
                        pitchClass == 9)
                << "key " << note.key << " at beat " << note.beat;
        }
    }
}

}  // namespace
}  // namespace jw::audiogen
