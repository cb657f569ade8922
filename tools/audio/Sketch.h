#pragma once

#include <vector>

namespace jw::audiogen {

// A melody note inside its bar; `degree` counts steps of the major scale from the tonic (7 is the tonic an
// octave up, negative values lie below it).
struct MelodyNote {
    double beat;
    double beats;
    int degree;
};

enum class SectionKind { intro, theme, ending };

// One bar of a piece as the composer hands it to the band: its chord (root as a scale degree), its tune
// and where it stands in the form.
struct SketchBar {
    int chordRoot = 0;
    std::vector<MelodyNote> melody;
    SectionKind kind = SectionKind::theme;
    // Which theme (0 for A, 1 for B, 2 for C) and how often it was heard before.
    int theme = 0;
    int repeat = 0;
    int barInPhrase = 0;
};

struct Sketch {
    std::vector<SketchBar> bars;
};

// The pitch of a scale degree in the major scale of `tonic`, `octaves` higher.
int DegreeKey(int tonic, int degree, int octaves = 0);

}  // namespace jw::audiogen
