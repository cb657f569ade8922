/*
 * Composes a piece as a flat list of bars, each with a chord root and, outside the introduction, a
 * melody in scale degrees. Three themes are written first, then a form chosen from the target
 * length says in which order their bars are copied between the introduction and the ending. Within
 * a bar the tune starts on a chord tone near the contour's target and walks by scale steps towards
 * the next bar's target. All random choices come from one source in a fixed order, so the same
 * seed and style give the same piece.
 */
#include "tools/audio/Composer.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace jw::audiogen {

namespace {

constexpr int kPhraseBars = 8;
constexpr int kIntroBars = 2;
constexpr int kEndingBars = 3;
constexpr int kLowestDegree = 0;
// The tune's range: from the tonic to the fifth above the next tonic, which is degree 7.
constexpr int kHighestDegree = 11;

// Chords of each theme, bar by bar (roots as scale degrees: 0 = I, 3 = IV, 4 = V, 5 = vi, 1 = ii).
// Bar four closes on V and bar eight on I, except in the middle themes, which lead back with V.
using Progression = std::array<int, kPhraseBars>;
constexpr std::array<Progression, 3> kOpeningThemes = {{
    {0, 3, 0, 4, 0, 3, 4, 0},
    {0, 5, 3, 4, 0, 5, 4, 0},
    {0, 0, 3, 4, 3, 0, 4, 0},
}};
constexpr std::array<Progression, 3> kMiddleThemes = {{
    {3, 3, 0, 0, 3, 3, 4, 4},
    {5, 3, 0, 4, 5, 3, 1, 4},
    {1, 4, 0, 5, 1, 4, 0, 4},
}};
// Where the tune aims, bar by bar, as steps above the theme's centre.
constexpr std::array<std::array<int, kPhraseBars>, 3> kContours = {{
    {0, 1, 3, 1, 0, 1, 2, 0},
    {2, 3, 4, 2, 2, 3, 1, 0},
    {0, -1, 1, 2, 0, -1, 1, 0},
}};

bool InScale(const MusicStyle& style, int degree) {
    // The second modulo brings negative degrees into 0 to 6. A pentatonic style leaves out the
    // fourth and the seventh, steps 3 and 6.
    const int step = ((degree % 7) + 7) % 7;
    return !style.pentatonic || (step != 3 && step != 6);
}

bool InChord(int chordRoot, int degree) {
    // Root, third and fifth of the chord, in whichever octave.
    const int step = ((degree - chordRoot) % 7 + 7) % 7;
    return step == 0 || step == 2 || step == 4;
}

int NearestChordTone(const MusicStyle& style, int chordRoot, int target) {
    // Searches outwards from the target, trying the lower note first, so a tie goes down. For
    // example, over chord 4 in a pentatonic style, target 6 is in the chord but not in the scale,
    // 5 and 7 are not in the chord, and 4 is returned.
    for (int distance = 0; distance < 7; ++distance) {
        for (const int candidate : {target - distance, target + distance}) {
            if (candidate < kLowestDegree || candidate > kHighestDegree) continue;
            if (InChord(chordRoot, candidate) && InScale(style, candidate)) return candidate;
        }
    }
    return target;
}

// One scale step from `from` towards `to` (or a neighbour when they meet), skipping notes outside the scale.
int StepTowards(const MusicStyle& style, int from, int to, RandomSource& random) {
    int direction = to > from ? 1 : (to < from ? -1 : (random.Range(0, 2) == 0 ? 1 : -1));
    // A target more than four steps away is approached in leaps of two degrees.
    if (std::abs(to - from) > 4) direction *= 2;
    int next = from + direction;
    while (!InScale(style, next)) next += direction > 0 ? 1 : -1;
    // At the edge of the range the note is repeated instead of leaving it.
    if (next < kLowestDegree || next > kHighestDegree) return from;
    return next;
}

struct Theme {
    Progression chords{};
    std::array<std::vector<MelodyNote>, kPhraseBars> bars;
};

// Writes one note for each length in the rhythm, with beats counted from the start of the bar. A
// closingDegree of zero or more replaces the last note, even when it is also the first; -1 leaves
// the walk as it is.
std::vector<MelodyNote> WriteBar(const MusicStyle& style, const std::vector<double>& rhythm, int chordRoot,
                                 int target, int nextTarget, int closingDegree, RandomSource& random) {
    std::vector<MelodyNote> notes;
    int degree = NearestChordTone(style, chordRoot, target);
    double beat = 0.0;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const bool last = i + 1 == rhythm.size();
        if (last && closingDegree >= 0) degree = closingDegree;
        notes.push_back({beat, rhythm[i], degree});
        beat += rhythm[i];
        degree = StepTowards(style, degree, nextTarget, random);
    }
    return notes;
}

// The answer repeats the opening bars of the question over its own chords: it is heard as the same idea.
std::vector<MelodyNote> RefitToChord(const MusicStyle& style, std::vector<MelodyNote> notes, int chordRoot) {
    // Only the first note moves to the new chord. The notes are a copy, so the question's own bar
    // stays unchanged.
    if (!notes.empty()) notes.front().degree = NearestChordTone(style, chordRoot, notes.front().degree);
    return notes;
}

Theme WriteTheme(const MusicStyle& style, const Progression& chords, bool closesHome, RandomSource& random) {
    Theme theme;
    theme.chords = chords;
    const auto& contour = kContours[random.Range(0, static_cast<int>(kContours.size()))];
    // Gives 4, 5 or 6. With contour steps from -1 to 4 the targets lie between 3 and 10, inside
    // the tune's range.
    const int centre = 4 + random.Range(0, 3);
    auto pick = [&random](const std::vector<std::vector<double>>& choices) {
        return choices[random.Range(0, static_cast<int>(choices.size()))];
    };
    // Elements in braces are evaluated from left to right, which fixes the order of the random
    // draws. The same rhythm may be picked more than once.
    const std::array<std::vector<double>, 3> motifs = {pick(style.barRhythms), pick(style.barRhythms),
                                                       pick(style.barRhythms)};
    const std::array<std::vector<double>, kPhraseBars> rhythms = {
        motifs[0], motifs[1], motifs[0], pick(style.cadenceRhythms),
        motifs[0], motifs[1], motifs[2], pick(style.cadenceRhythms)};
    for (int bar = 0; bar < kPhraseBars; ++bar) {
        // Bars 0 and 1 are already written at this point, because the loop runs upwards.
        if (bar == 4 || bar == 5) {
            theme.bars[bar] = RefitToChord(style, theme.bars[bar - 4], chords[bar]);
            continue;
        }
        const int target = centre + contour[bar];
        // The last bar leads towards the first target again, as another phrase may follow.
        const int nextTarget = centre + contour[(bar + 1) % kPhraseBars];
        int closing = -1;
        if (bar == 3) closing = NearestChordTone(style, chords[bar], target);
        if (bar == 7) closing = NearestChordTone(style, chords[bar], closesHome ? 7 : centre);
        theme.bars[bar] = WriteBar(style, rhythms[bar], chords[bar], target, nextTarget, closing, random);
    }
    return theme;
}

// A form of themes long enough for the piece's length: A A B A, then further B or C episodes, each
// followed by A, so that the piece always comes home to its first tune.
std::vector<int> ChooseForm(const MusicStyle& style) {
    const double barSeconds = style.beatsPerBar * 60.0 / style.bpm;
    const double phraseSeconds = barSeconds * kPhraseBars;
    const double themeSeconds = style.targetSeconds - (kIntroBars + kEndingBars) * barSeconds;
    // The fixed opening form needs four phrases, so a short or even negative length still gives
    // four. With 4 beats at 120 bpm a bar lasts 2 s and a phrase 16 s; a target of 106 s leaves 96
    // s after intro and ending, so 6 phrases.
    const int phrases = std::max(4, static_cast<int>(std::lround(themeSeconds / phraseSeconds)));
    std::vector<int> form = {0, 0, 1, 0};
    while (static_cast<int>(form.size()) + 2 <= phrases) {
        // Episodes come in pairs with a return to A, so the size here is even and C and B take
        // turns: size 4 adds C, size 6 adds B. An odd phrase count is rounded down.
        form.push_back(form.size() % 4 == 0 ? 2 : 1);
        form.push_back(0);
    }
    return form;
}

void AddIntro(Sketch& sketch) {
    for (int bar = 0; bar < kIntroBars; ++bar) {
        SketchBar intro;
        intro.kind = SectionKind::intro;
        intro.chordRoot = bar + 1 == kIntroBars ? 4 : 0;
        intro.barInPhrase = bar;
        sketch.bars.push_back(intro);
    }
}

void AddEnding(const MusicStyle& style, Sketch& sketch) {
    const std::array<int, kEndingBars> chords = {3, 4, 0};
    const int length = style.beatsPerBar;
    // These degrees are wishes, fitted to the chords below: the 8 in the first bar is not in chord
    // 3 and becomes 7, while the other notes already fit.
    const std::array<std::vector<MelodyNote>, kEndingBars> tunes = {{
        {{0.0, length / 2.0, 5}, {length / 2.0, length / 2.0, 8}},
        {{0.0, static_cast<double>(length), 8}},
        {{0.0, static_cast<double>(length), 7}},
    }};
    for (int bar = 0; bar < kEndingBars; ++bar) {
        SketchBar ending;
        ending.kind = SectionKind::ending;
        ending.chordRoot = chords[bar];
        ending.barInPhrase = bar;
        for (const MelodyNote& note : tunes[bar]) {
            ending.melody.push_back(
                {note.beat, note.beats, NearestChordTone(style, chords[bar], note.degree)});
        }
        sketch.bars.push_back(ending);
    }
}

}  // namespace

int DegreeKey(int tonic, int degree, int octaves) {
    constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down for negative degrees too, so that step stays within 0 to 6. With tonic 60 and
    // octaves 0, degree 9 gives octave 1, step 2 and key 76; degree -1 gives octave -1, step 6 and
    // key 59.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return tonic + 12 * (octave + octaves) + kMajor[step];
}

Sketch ComposeSketch(const MusicStyle& style, RandomSource& random) {
    // The indices match those in the form: 0 is the opening theme, 1 and 2 the episodes. All three
    // are written even when the form leaves out the last.
    const std::array<Theme, 3> themes = {
        WriteTheme(style, kOpeningThemes[random.Range(0, 3)], true, random),
        WriteTheme(style, kMiddleThemes[random.Range(0, 3)], false, random),
        WriteTheme(style, kMiddleThemes[random.Range(0, 3)], false, random),
    };
    Sketch sketch;
    AddIntro(sketch);
    std::array<int, 3> heard = {0, 0, 0};
    for (const int index : ChooseForm(style)) {
        for (int bar = 0; bar < kPhraseBars; ++bar) {
            SketchBar themeBar;
            themeBar.chordRoot = themes[index].chords[bar];
            themeBar.melody = themes[index].bars[bar];
            themeBar.theme = index;
            // Counts earlier hearings of the same theme: in A A B A the repeats are 0, 1, 0 and 2.
            themeBar.repeat = heard[index];
            themeBar.barInPhrase = bar;
            sketch.bars.push_back(themeBar);
        }
        ++heard[index];
    }
    AddEnding(style, sketch);
    return sketch;
}

}  // namespace jw::audiogen
