/*
 * Builds each sound by layering parts at a start time in seconds and a gain, the last two
 * arguments of MixInto. Tile and dragon recipes lay bells over a tile clack, while the wind,
 * bad-tile and end-game sounds start from noise, silence and sleigh bells. The parts share one
 * random source, so changing the order of the calls can change the result for a given seed.
 */
#include "tools/audio/SoundParts.h"
#include "tools/audio/SoundRecipes.h"

namespace jw::audiogen {

// Each Christmas tile keeps the idea of its plain sound and trades its chimes for bells.

Signal MakeXmasBambooTile(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, SleighBells(2, 0.5, random), 0.0, 0.8);
    MixInto(sound, HandBell(NoteHz(79), 0.5), 0.02, 0.45);
    return sound;
}

Signal MakeXmasCircleTile(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, HandBell(NoteHz(76), 0.6), 0.0, 0.45);
    // The higher bell answers a tenth of a second later and a little softer.
    MixInto(sound, HandBell(NoteHz(84), 0.55), 0.1, 0.35);
    MixInto(sound, SleighBells(1, 0.3, random), 0.0, 0.5);
    return sound;
}

Signal MakeXmasCharacterTile(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, Glockenspiel(NoteHz(86), 0.6), 0.0, 0.5);
    MixInto(sound, Glockenspiel(NoteHz(81), 0.6), 0.09, 0.45);
    MixInto(sound, SleighBells(1, 0.35, random), 0.05, 0.5);
    return sound;
}

// A snowy gust carrying sleigh bells past.
Signal MakeXmasWindTile(RandomSource& random) {
    // The first contour starts and ends at zero with its peak at 0.3 s; the second peaks later, at
    // 0.45 s.
    const NoiseShape gust{Contour{{0.0, 0.0}, {0.3, 0.4}, {0.9, 0.0}},
                          Contour{{0.0, 600.0}, {0.45, 2000.0}, {0.9, 800.0}}, 1.4, 0.9};
    Signal sound = FilteredNoise(gust, random);
    MixInto(sound, SleighBells(4, 0.8, random), 0.08, 1.0);
    return sound;
}

Signal MakeXmasSeasonTile(RandomSource& random) {
    Signal sound = TileClack(random);
    // A rising major chord up to its octave, struck at 0.04, 0.13, 0.22 and 0.31 s.
    const int keys[] = {72, 76, 79, 84};
    for (int note = 0; note < 4; ++note)
        MixInto(sound, HandBell(NoteHz(keys[note]), 0.6), 0.04 + note * 0.09, 0.35);
    return sound;
}

Signal MakeXmasFlowerTile(RandomSource& random) {
    Signal sound = TileClack(random);
    const int keys[] = {91, 88, 96};
    for (int note = 0; note < 3; ++note)
        MixInto(sound, Glockenspiel(NoteHz(keys[note]), 0.5), note * 0.08, 0.4);
    MixInto(sound, SleighBells(1, 0.3, random), 0.1, 0.4);
    return sound;
}

// A deep church bell.
Signal MakeXmasRedDragon(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, HandBell(NoteHz(55), 1.3), 0.0, 0.8);
    return sound;
}

// Two carillon bells struck together.
Signal MakeXmasGreenDragon(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, HandBell(NoteHz(67), 1.1), 0.0, 0.5);
    MixInto(sound, HandBell(NoteHz(74), 1.0), 0.04, 0.4);
    return sound;
}

// A tiny silver bell over a shimmer of jingles.
Signal MakeXmasWhiteDragon(RandomSource& random) {
    Signal sound = TileClack(random);
    MixInto(sound, HandBell(NoteHz(96), 0.8), 0.0, 0.5);
    MixInto(sound, SleighBells(2, 0.6, random), 0.05, 0.4);
    return sound;
}

// A dull, muffled bell twice, with a soft buzz under it.
Signal MakeXmasBadTile(RandomSource&) {
    Signal sound = Silence(0.45);
    for (int pulse = 0; pulse < 2; ++pulse) {
        MixInto(sound, HandBell(NoteHz(50), 0.22), pulse * 0.19, 0.6);
        // This reaches zero at 0.14 s, before the second pulse starts at 0.19 s, so the two buzzes
        // stay apart.
        const Contour loudness{{0.0, 0.0}, {0.015, 1.0}, {0.1, 0.6}, {0.14, 0.0}};
        MixInto(sound, GlideTone({Contour(NoteHz(38)), loudness, 0.15, 12, 1.3}), pulse * 0.19, 0.35);
    }
    return sound;
}

Signal MakeXmasEndGame(RandomSource& random) {
    Signal sound = SleighBells(6, 1.5, random);
    // A falling line at 0.1, 0.26, 0.42 and 0.58 s; the closing chord at 0.75 s follows at almost
    // the same spacing.
    const int keys[] = {76, 74, 72, 67};
    for (int note = 0; note < 4; ++note)
        MixInto(sound, HandBell(NoteHz(keys[note]), 0.7), 0.1 + note * 0.16, 0.4);
    for (const int key : {60, 64, 67, 72}) MixInto(sound, HandBell(NoteHz(key), 0.8), 0.75, 0.25);
    // Fixes the length at 1.5 s whatever the mixing left: a longer sound is cut, a shorter one
    // filled with silence.
    sound.resize(FramesFor(1.5), 0.0f);
    return sound;
}

}  // namespace jw::audiogen
