/*
 * Fills in the musical settings of a piece from its family, drawing the variable ones from the
 * caller's generator. The draws come in a fixed order: key, then meter for Christmas pieces, then
 * speed and target length. Reordering them would change the pieces that existing seeds give. Every
 * rhythm adds up to the beats of its bar, a rule that new rhythms must keep too.
 */
#include "tools/audio/MusicStyle.h"

#include <array>
#include <span>

namespace jw::audiogen {

namespace {

int PickTonic(std::span<const int> tonics, RandomSource& random) {
    // The table's size is passed as the end of the range, so this relies on Range leaving its
    // upper bound out.
    return tonics[random.Range(0, static_cast<int>(tonics.size()))];
}

MusicStyle ClassicStyle(RandomSource& random) {
    MusicStyle style;
    style.family = MusicFamily::classic;
    const std::array tonics = {60, 62, 65, 67};
    style.tonic = PickTonic(tonics, random);
    style.beatsPerBar = 4;
    // Gives 66, 70, 74 or 78 beats per minute.
    style.bpm = 66.0 + random.Range(0, 4) * 4.0;
    style.pentatonic = true;
    style.targetSeconds = 115.0 + random.Range(0, 4) * 8.0;
    style.barRhythms = {{2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 2}, {1, 1, 1, 1}, {3, 1}, {2, 2}};
    style.cadenceRhythms = {{4}, {1, 3}, {2, 2}};
    return style;
}

MusicStyle BarnyardStyle(RandomSource& random) {
    MusicStyle style;
    style.family = MusicFamily::barnyard;
    const std::array tonics = {62, 67, 69, 64};
    style.tonic = PickTonic(tonics, random);
    style.beatsPerBar = 4;
    // Gives 112 to 132 beats per minute in steps of 5.
    style.bpm = 112.0 + random.Range(0, 5) * 5.0;
    style.targetSeconds = 110.0 + random.Range(0, 4) * 8.0;
    style.barRhythms = {{0.5, 0.5, 1, 0.5, 0.5, 1},
                        {1, 0.5, 0.5, 1, 1},
                        {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1},
                        {1, 1, 0.5, 0.5, 1},
                        {1.5, 0.5, 1, 1}};
    style.cadenceRhythms = {{1, 1, 2}, {2, 2}, {0.5, 0.5, 1, 2}};
    return style;
}

MusicStyle ChristmasStyle(RandomSource& random) {
    MusicStyle style;
    style.family = MusicFamily::christmas;
    const std::array tonics = {65, 67, 62};
    style.tonic = PickTonic(tonics, random);
    // A waltz or a carol in four.
    style.beatsPerBar = random.Range(0, 2) == 0 ? 3 : 4;
    style.bpm = 96.0 + random.Range(0, 4) * 4.0;
    style.targetSeconds = 105.0 + random.Range(0, 3) * 8.0;
    // The rhythms must follow the meter just drawn: those here fill three beats, those in the
    // other branch four.
    if (style.beatsPerBar == 3) {
        style.barRhythms = {{1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}};
        style.cadenceRhythms = {{3}, {2, 1}};
    } else {
        style.barRhythms = {{1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 1, 2}};
        style.cadenceRhythms = {{4}, {2, 2}, {1, 1, 2}};
    }
    return style;
}

}  // namespace

MusicStyle ChooseStyle(MusicFamily family, RandomSource& random) {
    switch (family) {
        case MusicFamily::barnyard: return BarnyardStyle(random);
        case MusicFamily::christmas: return ChristmasStyle(random);
        // Leaves the switch for the return below, which also catches a value outside the
        // enumeration.
        case MusicFamily::classic: break;
    }
    return ClassicStyle(random);
}

}  // namespace jw::audiogen
