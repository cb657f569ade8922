#pragma once

#include <vector>

namespace jw::audiogen {

// One note of a piece, in beats from the start.
struct ScoreNote {
    double beat;
    double beats;
    int channel;
    int key;
    int velocity;
};

// A General MIDI instrument on a channel (channel 9 is the drum kit), with its mixer settings (0 to 127).
struct Instrument {
    int channel;
    int program;
    int volume;
    int pan;
    int reverb;
};

// From `beat` on, the piece runs at `bpm` beats per minute.
struct TempoChange {
    double beat;
    double bpm;
};

// A composed piece as MIDI events: who plays, what, and how fast.
struct Score {
    std::vector<Instrument> instruments;
    std::vector<ScoreNote> notes;
    std::vector<TempoChange> tempo;
    double endBeat = 0.0;

    double SecondsAt(double beat) const;
};

}  // namespace jw::audiogen
