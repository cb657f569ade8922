#include <array>

#include "tools/audio/SoundParts.h"
#include "tools/audio/SoundRecipes.h"

namespace jw::audiogen {

namespace {

// The tile chimes share one pentatonic scale on C, so that any two in a row sound well together.
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};

double PentatonicHz(int octaveBase, int degree) {
    const int octave = degree / static_cast<int>(kPentatonic.size());
    return NoteHz(octaveBase + 12 * octave + kPentatonic[degree % kPentatonic.size()]);
}

}  // namespace

Signal MakeClick(RandomSource& random) {
    const Partial tick[] = {{1.0, 1.0, 0.02}, {1.93, 0.4, 0.012}};
    Signal click = ModalStrike(3100.0, tick, 0.1);
    MixInto(click, FilteredNoise({Contour{{0.0, 0.5}, {0.004, 0.0}}, Contour(5000.0), 1.0, 0.006}, random),
            0.0);
    return click;
}

Signal MakeClick1(RandomSource& random) {
    const Partial knock[] = {{1.0, 1.0, 0.04}, {2.3, 0.3, 0.02}};
    Signal click = ModalStrike(1250.0, knock, 0.12);
    MixInto(click, FilteredNoise({Contour{{0.0, 0.3}, {0.005, 0.0}}, Contour(3000.0), 1.0, 0.008}, random),
            0.0);
    return click;
}

// Two hollow knocks, like bamboo tubes of a wind chime meeting.
Signal MakeBambooTile(RandomSource& random) {
    const Partial tube[] = {{1.0, 1.0, 0.28}, {2.95, 0.35, 0.12}, {5.1, 0.15, 0.05}};
    Signal sound = TileClack(random);
    MixInto(sound, ModalStrike(NoteHz(72), tube, 0.45), 0.0, 0.9);
    MixInto(sound, ModalStrike(NoteHz(79), tube, 0.4), 0.09, 0.6);
    return sound;
}

// A struck stone disc: inharmonic, bright and a little longer than the bamboo.
Signal MakeCircleTile(RandomSource& random) {
    const Partial disc[] = {
        {1.0, 1.0, 0.55}, {1.59, 0.55, 0.4}, {2.14, 0.35, 0.3}, {2.65, 0.2, 0.2}, {3.16, 0.1, 0.12}};
    Signal sound = TileClack(random);
    MixInto(sound, ModalStrike(NoteHz(81), disc, 0.7), 0.0, 0.7);
    return sound;
}

Signal MakeCharacterTile(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, Chime(PentatonicHz(72, 2), 0.5), 0.0, 0.6);
    MixInto(sound, Chime(PentatonicHz(72, 5), 0.45), 0.08, 0.5);
    return sound;
}

// A gust through a small wind chime.
Signal MakeWindTile(RandomSource& random) {
    const NoiseShape gust{Contour{{0.0, 0.0}, {0.25, 0.5}, {0.9, 0.0}},
                          Contour{{0.0, 500.0}, {0.4, 1800.0}, {0.9, 700.0}}, 1.4, 0.9};
    Signal sound = FilteredNoise(gust, random);
    for (int strike = 0; strike < 4; ++strike) {
        const int degree = 5 + random.Range(0, 6);
        MixInto(sound, Chime(PentatonicHz(84, degree), 0.5), 0.12 + strike * 0.11 + random.Value() * 0.04,
                0.25);
    }
    return sound;
}

// A rising harp arpeggio.
Signal MakeSeasonTile(RandomSource& random) {
    Signal sound = TileClack(random);
    for (int note = 0; note < 4; ++note) {
        MixInto(sound, PluckedString(PentatonicHz(67, note * 2), 0.8, 0.6, random), 0.05 + note * 0.09,
                0.5 - note * 0.05);
    }
    return sound;
}

Signal MakeFlowerTile(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, Glockenspiel(PentatonicHz(84, 3), 0.6), 0.0, 0.6);
    MixInto(sound, Glockenspiel(PentatonicHz(84, 6), 0.55), 0.12, 0.5);
    return sound;
}

// A small gong: low, warm and long.
Signal MakeRedDragon(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, FmTone({NoteHz(53), 1.41, 3.5, 0.006, 1.1, 1.3}), 0.0, 0.8);
    MixInto(sound, Chime(NoteHz(77), 0.7), 0.0, 0.15);
    return sound;
}

// A singing bowl: two nearly equal modes beat slowly against each other.
Signal MakeGreenDragon(RandomSource& random) {
    const Partial bowl[] = {{1.0, 1.0, 1.2}, {1.004, 0.8, 1.2}, {2.71, 0.4, 0.8}, {5.15, 0.15, 0.4}};
    Signal sound = TileClack(random);
    MixInto(sound, ModalStrike(NoteHz(64), bowl, 1.3), 0.0, 0.6);
    return sound;
}

// Glass: a high, pure chime with a shimmer of FM.
Signal MakeWhiteDragon(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, FmTone({NoteHz(91), 3.5, 1.2, 0.002, 0.8, 1.0}), 0.0, 0.5);
    MixInto(sound, Chime(NoteHz(86), 0.8), 0.05, 0.3);
    return sound;
}

// A soft, low double buzz: no, not that one.
Signal MakeBadTile(RandomSource&) {
    Signal sound = Silence(0.4);
    for (int pulse = 0; pulse < 2; ++pulse) {
        const Contour loudness{{0.0, 0.0}, {0.015, 1.0}, {0.1, 0.8}, {0.14, 0.0}};
        GlideNote buzz{Contour{{0.0, 140.0}, {0.14, 128.0}}, loudness, 0.15, 16, 1.25};
        MixInto(sound, GlideTone(buzz), pulse * 0.19);
    }
    return sound;
}

// Falling bells that settle on the home note.
Signal MakeEndGame(RandomSource& random) {
    Signal sound = Silence(1.5);
    const std::array<int, 6> degrees = {10, 8, 7, 5, 4, 5};
    for (size_t i = 0; i < degrees.size(); ++i) {
        MixInto(sound, Chime(PentatonicHz(60, degrees[i]), i + 1 == degrees.size() ? 0.9 : 0.5), i * 0.11,
                0.5);
    }
    MixInto(sound, PluckedString(NoteHz(60), 0.8, 0.4, random), 0.6, 0.4);
    return sound;
}

Signal MakeWin1(RandomSource& random) {
    Signal sound = Silence(1.2);
    for (int note = 0; note < 4; ++note) {
        MixInto(sound, PluckedString(PentatonicHz(60, note * 2 + 1), 0.8, 0.7, random), note * 0.08, 0.5);
    }
    MixInto(sound, Glockenspiel(NoteHz(84), 0.8), 0.32, 0.4);
    return sound;
}

// A short fanfare: a triplet pick-up into a held major chord.
Signal MakeWin2(RandomSource&) {
    Signal sound = Silence(1.5);
    const double triplet = 0.1;
    for (int note = 0; note < 3; ++note)
        MixInto(sound, BrassNote(NoteHz(67), triplet * 0.9), note * triplet, 0.6);
    MixInto(sound, BrassNote(NoteHz(72), 0.2), 3 * triplet, 0.7);
    for (const int key : {60, 64, 67, 72}) MixInto(sound, BrassNote(NoteHz(key), 0.95), 0.52, 0.35);
    MixInto(sound, Glockenspiel(NoteHz(96), 0.6), 0.52, 0.2);
    return sound;
}

Signal MakeFail1(RandomSource&) {
    Signal sound = Silence(0.8);
    const Contour loudness{{0.0, 0.0}, {0.03, 1.0}, {0.25, 0.7}, {0.33, 0.0}};
    MixInto(sound, GlideTone({Contour(NoteHz(67)), loudness, 0.35, 4, 2.0}), 0.0, 0.6);
    const Contour longer{{0.0, 0.0}, {0.03, 1.0}, {0.3, 0.6}, {0.42, 0.0}};
    MixInto(sound, GlideTone({Contour{{0.0, NoteHz(64)}, {0.42, NoteHz(63)}}, longer, 0.45, 4, 2.0}), 0.33,
            0.6);
    return sound;
}

// A sliding "wah-wah" down a few steps.
Signal MakeFail2(RandomSource&) {
    const Contour pitch{{0.0, NoteHz(62)},  {0.25, NoteHz(61)}, {0.3, NoteHz(60)},
                        {0.55, NoteHz(59)}, {0.6, NoteHz(58)},  {1.0, NoteHz(55)}};
    const Contour loudness{{0.0, 0.0},  {0.04, 1.0}, {0.25, 0.5}, {0.3, 1.0},
                           {0.55, 0.5}, {0.6, 1.0},  {1.0, 0.0}};
    GlideNote wah{pitch, loudness, 1.0, 10, 1.4};
    wah.vibratoHz = 5.5;
    wah.vibratoDepth = 0.012;
    return GlideTone(wah);
}

// A drowsy, falling tone that slows its wobble as it sinks, with a breath under it.
Signal MakeSleeping(RandomSource& random) {
    const Contour pitch{{0.0, NoteHz(76)}, {0.3, NoteHz(74)}, {1.1, NoteHz(62)}};
    const Contour loudness{{0.0, 0.0}, {0.08, 0.9}, {0.7, 0.6}, {1.2, 0.0}};
    GlideNote yawn{pitch, loudness, 1.2, 3, 2.5};
    yawn.vibratoHz = 4.0;
    yawn.vibratoDepth = 0.01;
    Signal sound = GlideTone(yawn);
    const NoiseShape breath{Contour{{0.0, 0.0}, {0.4, 0.08}, {1.2, 0.0}}, Contour{{0.0, 900.0}, {1.2, 500.0}},
                            2.0, 1.2};
    MixInto(sound, FilteredNoise(breath, random), 0.0);
    return sound;
}

// The tiles swirling into a new deal: a rising rush and a sprinkle of chimes.
Signal MakeRefresh(RandomSource& random) {
    const NoiseShape rush{Contour{{0.0, 0.0}, {0.5, 0.6}, {0.9, 0.0}}, Contour{{0.0, 400.0}, {0.9, 4200.0}},
                          2.0, 0.9};
    Signal sound = FilteredNoise(rush, random);
    for (int note = 0; note < 6; ++note) {
        MixInto(sound, Chime(PentatonicHz(79, note + random.Range(0, 2)), 0.35), 0.3 + note * 0.08, 0.2);
    }
    return sound;
}

// A wide chord that swells open, crowned by a bell.
Signal MakeOpenWorld(RandomSource&) {
    Signal sound = Silence(1.5);
    const Contour swell{{0.0, 0.0}, {0.7, 1.0}, {1.2, 0.7}, {1.5, 0.0}};
    for (const int key : {48, 55, 62, 64, 67})
        MixInto(sound, GlideTone({Contour(NoteHz(key)), swell, 1.5, 6, 1.8}), 0.0, 0.2);
    MixInto(sound, Chime(NoteHz(84), 0.8), 0.65, 0.4);
    return sound;
}

}  // namespace jw::audiogen
