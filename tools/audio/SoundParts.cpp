/*
 * Builds reusable instrument voices from the synthesizer's strikes, FM tones and filtered noise.
 * In the struck voices the higher partials are weaker and die sooner, so each starts bright and
 * mellows as it rings.
 */
#include "tools/audio/SoundParts.h"

#include <algorithm>

namespace jw::audiogen {

Signal TileClack(RandomSource& random) {
    const Partial body[] = {{1.0, 1.0, 0.035}, {1.71, 0.6, 0.025}, {2.62, 0.35, 0.018}, {3.9, 0.2, 0.012}};
    // This draw comes before those of the noise below; swapping them would change every clip that
    // uses the clack.
    Signal clack = ModalStrike(2300.0 + random.Value() * 200.0, body, 0.08);
    const NoiseShape tick{Contour{{0.0, 0.6}, {0.006, 0.0}}, Contour(4500.0), 1.2, 0.01};
    MixInto(clack, FilteredNoise(tick, random), 0.0);
    return clack;
}

Signal Chime(double hz, double seconds) {
    const Partial bar[] = {{1.0, 1.0, seconds}, {2.76, 0.35, seconds * 0.5}, {5.4, 0.12, seconds * 0.25}};
    return ModalStrike(hz, bar, seconds);
}

Signal Glockenspiel(double hz, double seconds) {
    const Partial bar[] = {{1.0, 1.0, seconds * 0.9},
                           {2.76, 0.5, seconds * 0.3},
                           {5.4, 0.25, seconds * 0.12},
                           {8.93, 0.1, seconds * 0.06}};
    return ModalStrike(hz, bar, seconds);
}

Signal HandBell(double hz, double seconds) {
    Signal bell = FmTone({hz, 1.4, 2.2, 0.002, seconds, seconds});
    const Partial ring[] = {{1.0, 0.4, seconds},
                            {2.0, 0.25, seconds * 0.7},
                            {2.4, 0.2, seconds * 0.5},
                            {3.0, 0.1, seconds * 0.3}};
    MixInto(bell, ModalStrike(hz, ring, seconds), 0.0);
    return bell;
}

Signal BrassNote(double hz, double seconds) {
    // The decay is six times the note's length, so the level sinks by only 10 dB while it sounds.
    Signal note = FmTone({hz, 1.0, 2.6, 0.035, seconds * 6.0, seconds});
    // The release lies inside the note's length. A note of 0.1 s fades over its last 0.04 s, a
    // long one over 0.06 s.
    FadeOut(note, std::min(0.06, seconds * 0.4));
    return note;
}

}  // namespace jw::audiogen
