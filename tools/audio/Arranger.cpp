/*
 * Turns a sketch of bars into a score of timed notes, instruments and tempo changes. ArrangeSketch
 * picks a plan for the style's family, lets its setup function register the instruments, then
 * calls its bar function once per bar with the bar's absolute start beat. The bar functions write
 * through Band, which maps scale degrees to keys and loosens timing and loudness. Channel numbers
 * are the link between setup and bar functions: changing one in either place means changing it in
 * the other. The random source is shared by the whole run, so an extra draw shifts all later ones.
 */
#include "tools/audio/Arranger.h"

#include <algorithm>
#include <array>

namespace jw::audiogen {

namespace {

// Channels count from zero, so 9 is General MIDI's percussion channel, where the key selects a
// drum instead of a pitch.
constexpr int kPercussionChannel = 9;
constexpr int kTambourine = 54;
constexpr int kShaker = 70;
// In beats: a note may start up to 0.012 beats early or late.
constexpr double kTimingSpread = 0.012;
constexpr int kVelocitySpread = 6;
// The last chord rings this many beats past the last bar.
constexpr double kFinalHoldBeats = 2.0;

// General MIDI programs.
enum Program {
    kCelesta = 8,
    kGlockenspiel = 9,
    kMusicBox = 10,
    kTubularBells = 14,
    kAccordion = 21,
    kSteelGuitar = 25,
    kAcousticBass = 32,
    kPizzicato = 45,
    kHarp = 46,
    kSlowStrings = 49,
    kFlute = 73,
    kPanFlute = 75,
    kShakuhachi = 77,
    kBanjo = 105,
    kKoto = 107,
    kFiddle = 110,
};

// Pentatonic pieces keep their chords to the five notes as well: the fourth step leans down to the third
// and the seventh up to the octave, which turns IV and V into the open, suspended chords of that music.
int PentatonicDegree(int degree) {
    // The second modulo keeps the step in 0 to 6 for negative degrees: -1 gives 6 and so moves up
    // to 0. A chord on degree 4 asks for 4, 6, 8 and gets 4, 7, 8; one on degree 3 asks for 3, 5,
    // 7 and gets 2, 5, 7.
    const int step = ((degree % 7) + 7) % 7;
    if (step == 3) return degree - 1;
    if (step == 6) return degree + 1;
    return degree;
}

// Collects the score while the bars are arranged. It keeps references to the style and the random
// source, so both must outlive it.
class Band {
  public:
    Band(const MusicStyle& style, RandomSource& random) : style_(style), random_(random) {}

    void AddInstrument(int channel, int program, int volume, int pan, int reverb) {
        score_.instruments.push_back({channel, program, volume, pan, reverb});
    }
    void Play(double beat, double beats, int channel, int key, int velocity) {
        // Notes at beat 0 stay exact, as an early shift would put them before the start of the
        // piece; no random value is drawn for them.
        const double looseness = beat > 0.0 ? (random_.Value() * 2.0 - 1.0) * kTimingSpread : 0.0;
        const int loudness = velocity + random_.Range(-kVelocitySpread, kVelocitySpread + 1);
        // The lower limit is 1 because MIDI reads a note-on with velocity 0 as a note-off.
        score_.notes.push_back({beat + looseness, beats, channel, key, std::clamp(loudness, 1, 127)});
    }
    void PlayMelody(double barBeat, const SketchBar& bar, int channel, int octaves, int velocity) {
        for (const MelodyNote& note : bar.melody) {
            // Melody notes sound for 95% of their length, which leaves a small gap before the next
            // one, so repeated keys are struck separately.
            Play(barBeat + note.beat, note.beats * 0.95, channel, Key(note.degree, octaves), velocity);
        }
    }
    // The chord's tones from its root upwards: root, third, fifth.
    std::array<int, 3> Triad(int chordRoot, int octaves) const {
        return {Key(chordRoot, octaves), Key(chordRoot + 2, octaves), Key(chordRoot + 4, octaves)};
    }
    int Key(int degree, int octaves) const {
        return DegreeKey(style_.tonic, style_.pentatonic ? PentatonicDegree(degree) : degree, octaves);
    }
    const MusicStyle& Style() const { return style_; }
    Score Finish(double endBeat);

  private:
    const MusicStyle& style_;
    RandomSource& random_;
    Score score_;
};

// Sorting is needed because a bar is written part by part and the loosened timing can swap
// neighbours. Notes on the same beat end up in no fixed order. The score is moved out, so call
// this once, after the last note.
Score Band::Finish(double endBeat) {
    score_.endBeat = endBeat;
    std::sort(score_.notes.begin(), score_.notes.end(),
              [](const ScoreNote& left, const ScoreNote& right) { return left.beat < right.beat; });
    return std::move(score_);
}

// The bar functions use this to replace their running patterns with held chords. It relies on the
// ending having a bar numbered 2 in its phrase.
bool IsLastBar(const SketchBar& bar) {
    return bar.kind == SectionKind::ending && bar.barInPhrase == 2;
}

// Length for sustained notes: a four-beat bar gives 4, the last one 6.
double BarLength(const Band& band, const SketchBar& bar) {
    return band.Style().beatsPerBar + (IsLastBar(bar) ? kFinalHoldBeats : 0.0);
}

// Koto and flute trade the tune; the harp keeps the low notes; quiet strings hold the harmony.
void ArrangeClassicBar(Band& band, double beat, const SketchBar& bar) {
    const int beats = band.Style().beatsPerBar;
    // The sum's parity swaps the lead on each repeat: theme 0 starts with the flute and its repeat
    // goes to the koto, while theme 1 starts with the koto.
    const bool fluteLeads = (bar.theme + bar.repeat) % 2 == 0;
    const int flute = bar.theme == 1 ? 2 : 0;
    if (fluteLeads) band.PlayMelody(beat, bar, flute, 0, 84);
    if (!fluteLeads) band.PlayMelody(beat, bar, 1, 0, 92);
    const auto triad = band.Triad(bar.chordRoot, -1);
    // Root, fifth, then root and third an octave up. In half-beat steps a four-beat bar runs
    // through this twice, a three-beat bar one and a half times.
    const std::array<int, 4> broken = {triad[0], triad[2], triad[0] + 12, triad[1] + 12};
    // The koto accompanies more softly when it also carries the tune, so the melody stands out.
    const int kotoVelocity = fluteLeads ? 58 : 44;
    if (!IsLastBar(bar)) {
        for (int step = 0; step < beats * 2; ++step) {
            band.Play(beat + step * 0.5, 0.5, 1, broken[step % broken.size()], kotoVelocity);
        }
    } else {
        // The last chord is rolled, its tones entering a quarter of a beat apart and then ringing
        // on.
        for (size_t note = 0; note < broken.size(); ++note)
            band.Play(beat + note * 0.25, 4.0, 1, broken[note], 60);
    }
    band.Play(beat, BarLength(band, bar), 3, band.Key(bar.chordRoot, -2), 70);
    // Four-beat bars get a second low note, the fifth, halfway through.
    if (beats == 4 && !IsLastBar(bar)) band.Play(beat + 2.0, 2.0, 3, band.Key(bar.chordRoot + 4, -2), 56);
    if (bar.kind != SectionKind::intro) {
        for (const int key : band.Triad(bar.chordRoot, -1)) band.Play(beat, BarLength(band, bar), 4, key, 38);
    }
}

// Fiddle tune over banjo rolls, boom-chuck bass and guitar, and a shaker on the off-beats.
void ArrangeBarnyardBar(Band& band, double beat, const SketchBar& bar) {
    const int beats = band.Style().beatsPerBar;
    // The accordion takes theme 2 throughout and the odd repeats of theme 1; the fiddle has the
    // rest.
    const bool accordionLeads = bar.theme == 2 || (bar.theme == 1 && bar.repeat % 2 == 1);
    band.PlayMelody(beat, bar, accordionLeads ? 4 : 0, 0, 96);
    const auto triad = band.Triad(bar.chordRoot, -1);
    const std::array<int, 8> roll = {triad[0] + 12, triad[1], triad[2],      triad[0] + 12,
                                     triad[1],      triad[2], triad[0] + 12, triad[2]};
    // The last bar is one held chord on banjo, guitar and bass; returning here leaves out the
    // rolls and the shaker.
    if (IsLastBar(bar)) {
        for (const int key : triad) band.Play(beat, 3.0, 1, key + 12, 80);
        for (const int key : triad) band.Play(beat, 3.0, 2, key, 70);
        band.Play(beat, 3.0, 3, band.Key(bar.chordRoot, -2), 96);
        return;
    }
    for (int step = 0; step < beats * 2; ++step) {
        band.Play(beat + step * 0.5, 0.45, 1, roll[step % roll.size()], step % 2 == 0 ? 72 : 60);
    }
    for (int beatInBar = 0; beatInBar < beats; ++beatInBar) {
        const double at = beat + beatInBar;
        if (beatInBar % 2 == 0) {
            // Even beats belong to the bass, with the root on the first and the fifth on the
            // others; odd beats get a short guitar chord. A four-beat bar goes root, chord, fifth,
            // chord.
            const int bassDegree = beatInBar == 0 ? bar.chordRoot : bar.chordRoot + 4;
            band.Play(at, 0.9, 3, band.Key(bassDegree, -2), 96);
        } else {
            for (const int key : triad) band.Play(at, 0.3, 2, key, 64);
        }
        band.Play(at + 0.5, 0.2, kPercussionChannel, kShaker, 50);
    }
}

// Celesta or glockenspiel tune, strings beneath, a pizzicato bass, jingles on the beat and bells at the
// start of every theme.
void ArrangeChristmasBar(Band& band, double beat, const SketchBar& bar) {
    const int beats = band.Style().beatsPerBar;
    // Odd repeats go to the glockenspiel, an octave higher; even ones go to the music box for
    // theme 1 and to the celesta otherwise.
    const int lead = bar.repeat % 2 == 0 ? (bar.theme == 1 ? 5 : 0) : 1;
    band.PlayMelody(beat, bar, lead, lead == 1 ? 1 : 0, 90);
    const auto triad = band.Triad(bar.chordRoot, -1);
    if (bar.kind != SectionKind::intro) {
        for (const int key : triad) band.Play(beat, BarLength(band, bar), 2, key, 52);
    }
    band.Play(beat, 1.0, 3, band.Key(bar.chordRoot, -2), 88);
    if (!IsLastBar(bar)) {
        for (int beatInBar = 1; beatInBar < beats; ++beatInBar) {
            for (const int key : triad) band.Play(beat + beatInBar, 0.6, 3, key + 12, 58);
        }
        for (int beatInBar = 0; beatInBar < beats; ++beatInBar) {
            band.Play(beat + beatInBar, 0.3, kPercussionChannel, kTambourine, beatInBar == 0 ? 58 : 42);
        }
    }
    // The bells sound root and fifth without the third, at the start of a phrase and once more in
    // the last bar.
    if (bar.barInPhrase == 0 || IsLastBar(bar)) {
        band.Play(beat, 3.0, 4, band.Key(bar.chordRoot, 0), 70);
        band.Play(beat, 3.0, 4, band.Key(bar.chordRoot + 4, 0), 60);
    }
}

void SetUpClassic(Band& band, RandomSource& random) {
    // This draw comes before any note is played, so the choice of wind instrument is the first use
    // the arrangement makes of the random source.
    band.AddInstrument(0, random.Range(0, 2) == 0 ? kFlute : kShakuhachi, 96, 48, 70);
    band.AddInstrument(1, kKoto, 104, 76, 60);
    band.AddInstrument(2, kPanFlute, 92, 56, 70);
    band.AddInstrument(3, kHarp, 96, 64, 60);
    band.AddInstrument(4, kSlowStrings, 64, 64, 80);
}

void SetUpBarnyard(Band& band, RandomSource&) {
    band.AddInstrument(0, kFiddle, 104, 56, 40);
    band.AddInstrument(1, kBanjo, 96, 80, 30);
    band.AddInstrument(2, kSteelGuitar, 80, 44, 30);
    band.AddInstrument(3, kAcousticBass, 104, 64, 20);
    band.AddInstrument(4, kAccordion, 92, 60, 40);
    band.AddInstrument(kPercussionChannel, 0, 70, 72, 30);
}

void SetUpChristmas(Band& band, RandomSource&) {
    band.AddInstrument(0, kCelesta, 110, 56, 70);
    band.AddInstrument(1, kGlockenspiel, 92, 72, 70);
    band.AddInstrument(2, kSlowStrings, 80, 64, 80);
    band.AddInstrument(3, kPizzicato, 96, 60, 60);
    band.AddInstrument(4, kTubularBells, 80, 72, 90);
    band.AddInstrument(5, kMusicBox, 104, 52, 70);
    band.AddInstrument(kPercussionChannel, 0, 64, 80, 50);
}

// Who plays in a family's band, and what each of them plays in a bar.
struct BandPlan {
    void (*setUp)(Band& band, RandomSource& random);
    void (*arrangeBar)(Band& band, double beat, const SketchBar& bar);
};

// Classic leaves the switch and shares the final return, which also serves as the fallback for a
// value outside the enum.
BandPlan PlanFor(MusicFamily family) {
    switch (family) {
        case MusicFamily::barnyard: return {SetUpBarnyard, ArrangeBarnyardBar};
        case MusicFamily::christmas: return {SetUpChristmas, ArrangeChristmasBar};
        case MusicFamily::classic: break;
    }
    return {SetUpClassic, ArrangeClassicBar};
}

// The ending slows down step by step; everything before it keeps the piece's speed.
std::vector<TempoChange> TempoOf(const Sketch& sketch, const MusicStyle& style) {
    std::vector<TempoChange> tempo = {{0.0, style.bpm}};
    constexpr std::array<double, 3> kSlowing = {0.92, 0.82, 0.68};
    for (size_t index = 0; index < sketch.bars.size(); ++index) {
        const SketchBar& bar = sketch.bars[index];
        if (bar.kind != SectionKind::ending) continue;
        // Bars past the third keep the slowest factor. At 100 bpm the ending goes 92, 82, 68.
        const size_t step = std::min<size_t>(bar.barInPhrase, kSlowing.size() - 1);
        // The position is the bar's index times its nominal length, matching how ArrangeSketch
        // advances; the two must stay in step.
        tempo.push_back({static_cast<double>(index * style.beatsPerBar), style.bpm * kSlowing[step]});
    }
    return tempo;
}

}  // namespace

Score ArrangeSketch(const Sketch& sketch, const MusicStyle& style, RandomSource& random) {
    const BandPlan plan = PlanFor(style.family);
    Band band(style, random);
    plan.setUp(band, random);
    double beat = 0.0;
    for (const SketchBar& bar : sketch.bars) {
        plan.arrangeBar(band, beat, bar);
        beat += style.beatsPerBar;
    }
    // The beat now stands at the end of the last bar, so adding the hold makes room for the final
    // chord. The bars themselves advance by their nominal length only.
    Score score = band.Finish(beat + kFinalHoldBeats);
    score.tempo = TempoOf(sketch, style);
    return score;
}

}  // namespace jw::audiogen
