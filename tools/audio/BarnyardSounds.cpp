/*
 * Synthesises the barnyard sounds from voices, filtered noise, gliding tones and plucked strings.
 * The helpers at the top make single calls such as a bark or a peep, and the Make functions place
 * these on a timeline with MixInto, whose third argument is the start in seconds. Contours are
 * lists of time and value pairs, with times counted from the start of their own part, so changing
 * a duration means moving the points with it. The random source is passed through the calls in
 * order, so adding or reordering a noisy part changes the ones after it.
 */
#include "tools/audio/Biquad.h"
#include "tools/audio/FormantVoice.h"
#include "tools/audio/SoundParts.h"
#include "tools/audio/SoundRecipes.h"

namespace jw::audiogen {

namespace {

// Rough formants of the vowels the animals are heard to say.
constexpr Vowel kEe{300.0, 2300.0, 3000.0};
constexpr Vowel kEh{550.0, 1800.0, 2500.0};
constexpr Vowel kAh{750.0, 1150.0, 2450.0};
constexpr Vowel kAe{680.0, 1650.0, 2450.0};
constexpr Vowel kAw{560.0, 850.0, 2400.0};
constexpr Vowel kOo{320.0, 850.0, 2250.0};
constexpr Vowel kHum{250.0, 900.0, 2100.0};

// A puff of noise around a fixed frequency. It swells during the first fifth and fades over the
// rest: 0.05 s long, it peaks at 0.01 s.
Signal Breath(double seconds, double centreHz, double level, RandomSource& random) {
    const Contour loudness{{0.0, 0.0}, {seconds * 0.2, level}, {seconds, 0.0}};
    return FilteredNoise({loudness, Contour(centreHz), 1.0, seconds}, random);
}

// The pitch drops by about a third, from 400 to 272 Hz for the first bark. The vowel opens wide
// within 35 ms, then closes towards "aw", and a short burst of noise at time 0 sharpens the
// attack.
Signal Woof(double startHz, RandomSource& random) {
    VoiceShape bark;
    bark.seconds = 0.2;
    bark.pitchHz = Contour{{0.0, startHz}, {0.2, startHz * 0.68}};
    bark.loudness = Contour{{0.0, 0.0}, {0.012, 1.0}, {0.08, 0.7}, {0.2, 0.0}};
    bark.vowels = {{0.0, kOo}, {0.035, {850.0, 1350.0, 2600.0}}, {0.2, kAw}};
    bark.breathiness = 0.28;
    bark.jitter = 0.04;
    bark.formantQ = 4.0;
    Signal sound = SpeakVoice(bark, random);
    MixInto(sound, Breath(0.05, 1400.0, 0.5, random), 0.0);
    return sound;
}

// The loudness points only stay in order while seconds * 0.6 is later than 0.01, so lengths must
// be above about 0.017 s. The shortest one used, 0.06, puts that point at 0.036.
Signal Cluck(double seconds, const Contour& pitch, const Vowel& from, const Vowel& to, RandomSource& random) {
    VoiceShape cluck;
    cluck.seconds = seconds;
    cluck.pitchHz = pitch;
    cluck.loudness = Contour{{0.0, 0.0}, {0.01, 1.0}, {seconds * 0.6, 0.8}, {seconds, 0.0}};
    cluck.vowels = {{0.0, from}, {seconds, to}};
    cluck.breathiness = 0.15;
    cluck.jitter = 0.03;
    cluck.formantQ = 9.0;
    return SpeakVoice(cluck, random);
}

// Pitch and vowel are fixed, so two quacks differ only by what the random source adds. The
// formantQ is the highest among the voices here.
Signal Quack(RandomSource& random) {
    VoiceShape quack;
    quack.seconds = 0.24;
    quack.pitchHz = Contour{{0.0, 250.0}, {0.24, 195.0}};
    quack.loudness = Contour{{0.0, 0.0}, {0.015, 1.0}, {0.16, 0.8}, {0.24, 0.0}};
    quack.vowels = {{0.0, {950.0, 1550.0, 2700.0}}, {0.24, {700.0, 1250.0, 2450.0}}};
    quack.breathiness = 0.12;
    quack.jitter = 0.03;
    quack.formantQ = 13.0;
    return SpeakVoice(quack, random);
}

// Roughness comes from the strong jitter and from vibrato at 30 Hz, too fast to be heard as
// separate swings: a 0.2 s grunt holds six of them.
Signal Oink(double seconds, RandomSource& random) {
    VoiceShape oink;
    oink.seconds = seconds;
    oink.pitchHz = Contour{{0.0, 170.0}, {seconds, 120.0}};
    oink.loudness = Contour{{0.0, 0.0}, {0.02, 1.0}, {seconds * 0.7, 0.7}, {seconds, 0.0}};
    oink.vowels = {{0.0, {480.0, 1150.0, 2400.0}}, {seconds, {350.0, 900.0, 2200.0}}};
    oink.breathiness = 0.35;
    oink.jitter = 0.15;
    oink.vibratoHz = 30.0;
    oink.vibratoDepth = 0.08;
    oink.formantQ = 10.0;
    return SpeakVoice(oink, random);
}

// The random source goes unused, so repeated peeps are identical. The pitch jumps up within 20 ms
// and then falls below its start.
Signal Peep(RandomSource&) {
    const Contour pitch{{0.0, 3600.0}, {0.02, 4300.0}, {0.1, 3050.0}};
    const Contour loudness{{0.0, 0.0}, {0.01, 1.0}, {0.07, 0.8}, {0.1, 0.0}};
    return GlideTone({pitch, loudness, 0.1, 2, 3.0});
}

// Far away, the air takes the high notes and most of the loudness.
Signal Distant(Signal sound, double cutoffHz) {
    // The filter carries state from sample to sample, so it must be fresh for each sound and run
    // in time order. A Q of 0.707 gives a flat response without a bump at the cutoff. The drop in
    // level comes mainly from the gain callers pass to MixInto.
    Biquad air;
    air.SetLowPass(cutoffHz, 0.707);
    for (float& sample : sound) sample = air.Process(sample);
    return sound;
}

// A little songbird phrase: a few quick rising or falling whistles.
Signal BirdPhrase(RandomSource& random) {
    Signal phrase;
    const int chirps = 3 + random.Range(0, 3);
    const double baseHz = 2800.0 + random.Value() * 1700.0;
    // Drawn once, so all chirps of a phrase glide the same way: from 2800 Hz they end at 3640 or
    // at 2100.
    const double sweep = random.Range(0, 2) == 0 ? 1.3 : 0.75;
    for (int chirp = 0; chirp < chirps; ++chirp) {
        const double length = 0.04 + random.Value() * 0.04;
        const Contour pitch{{0.0, baseHz}, {length, baseHz * sweep}};
        const Contour loudness{{0.0, 0.0}, {length * 0.3, 1.0}, {length, 0.0}};
        // The spacing is drawn anew for each chirp, between 0.08 and 0.12 s. The third may start
        // anywhere from 0.16 to 0.24 s, so chirps can overlap slightly.
        MixInto(phrase, GlideTone({pitch, loudness, length, 2, 3.0}), chirp * (0.08 + random.Value() * 0.04));
    }
    return phrase;
}

}  // namespace

// The second bark is lower and starts 0.1 s after the first has faded at 0.2 s.
Signal MakeDog(RandomSource& random) {
    Signal sound = Woof(400.0, random);
    MixInto(sound, Woof(360.0, random), 0.3);
    return sound;
}

// The pitch peaks at 0.22 s, just as the mouth has opened from the first vowel; the later points
// darken the vowel while pitch and loudness fall.
Signal MakeCat(RandomSource& random) {
    VoiceShape meow;
    meow.seconds = 0.9;
    meow.pitchHz = Contour{{0.0, 560.0}, {0.22, 730.0}, {0.5, 690.0}, {0.9, 470.0}};
    meow.loudness = Contour{{0.0, 0.0}, {0.08, 0.8}, {0.3, 1.0}, {0.7, 0.7}, {0.9, 0.0}};
    meow.vowels = {{0.0, {380.0, 2600.0, 3500.0}},
                   {0.22, {820.0, 1750.0, 3200.0}},
                   {0.55, {900.0, 1400.0, 3000.0}},
                   {0.9, {450.0, 950.0, 2800.0}}};
    meow.breathiness = 0.08;
    meow.vibratoHz = 6.0;
    meow.vibratoDepth = 0.01;
    meow.formantQ = 7.0;
    return SpeakVoice(meow, random);
}

// A rabbit says little: sniffs, a tiny squeak, and a thump of the hind foot.
Signal MakeRabbit(RandomSource& random) {
    // The silence sets the full length. Sniffs start at 0, 0.09 and 0.18 s with short gaps between
    // them, the squeak fills 0.3 to 0.42, and the thump starts at 0.5 and ends exactly at 0.75.
    Signal sound = Silence(0.75);
    for (int sniff = 0; sniff < 3; ++sniff) MixInto(sound, Breath(0.05, 3200.0, 0.6, random), sniff * 0.09);
    const Contour squeakPitch{{0.0, 1800.0}, {0.06, 2300.0}, {0.12, 2000.0}};
    const Contour squeakLoudness{{0.0, 0.0}, {0.02, 0.6}, {0.12, 0.0}};
    MixInto(sound, GlideTone({squeakPitch, squeakLoudness, 0.12, 3, 2.0}), 0.3);
    const Partial foot[] = {{1.0, 1.0, 0.15}, {2.3, 0.4, 0.06}};
    MixInto(sound, ModalStrike(95.0, foot, 0.25), 0.5, 1.0);
    MixInto(sound, Breath(0.03, 400.0, 0.6, random), 0.5);
    return sound;
}

// Three clucks rise from 430 to 450 Hz, a fourth ends at 0.58 s, and the long call follows from
// 0.6 to 0.95 s. The rest of the 1.1 s stays quiet.
Signal MakeChicken(RandomSource& random) {
    Signal sound = Silence(1.1);
    const Vowel cluck{700.0, 1600.0, 2800.0};
    for (int beat = 0; beat < 3; ++beat) {
        MixInto(sound, Cluck(0.07, Contour(430.0 + beat * 10.0), cluck, kAw, random), beat * 0.16, 0.8);
    }
    MixInto(sound, Cluck(0.06, Contour(450.0), cluck, kAh, random), 0.52, 0.8);
    const Contour gawk{{0.0, 470.0}, {0.12, 760.0}, {0.35, 600.0}};
    MixInto(sound, Cluck(0.35, gawk, kAh, kAe, random), 0.6);
    return sound;
}

Signal MakeDuck(RandomSource& random) {
    Signal sound = Quack(random);
    // The first quack ends at 0.24 s, which leaves a gap of 0.08 s; the second is slightly softer.
    MixInto(sound, Quack(random), 0.32, 0.9);
    return sound;
}

// A whinny: a high, trilled cry that falls away, and a blow through the nostrils.
Signal MakeHorse(RandomSource& random) {
    VoiceShape whinny;
    whinny.seconds = 1.35;
    whinny.pitchHz = Contour{{0.0, 700.0}, {0.1, 1100.0}, {0.5, 950.0}, {1.15, 480.0}, {1.35, 380.0}};
    whinny.loudness = Contour{{0.0, 0.0}, {0.08, 1.0}, {0.9, 0.8}, {1.35, 0.0}};
    whinny.vowels = {{0.0, {420.0, 2400.0, 3200.0}}, {0.5, kEh}, {1.35, kAh}};
    whinny.breathiness = 0.25;
    whinny.vibratoHz = 11.0;
    whinny.vibratoDepth = 0.06;
    whinny.formantQ = 5.0;
    Signal sound = SpeakVoice(whinny, random);
    // The blow starts 0.05 s before the cry has fully faded, so the two join without a gap, and it
    // extends the sound to 1.45 s.
    MixInto(sound, Breath(0.15, 700.0, 0.7, random), 1.3);
    return sound;
}

// Starts as a closed hum and opens at 0.35 s, shortly before the loudness peaks at 0.5 s, then
// closes to "oo" as the pitch sinks.
Signal MakeCow(RandomSource& random) {
    VoiceShape moo;
    moo.seconds = 1.5;
    moo.pitchHz = Contour{{0.0, 118.0}, {0.3, 150.0}, {1.0, 140.0}, {1.5, 104.0}};
    moo.loudness = Contour{{0.0, 0.0}, {0.25, 0.6}, {0.5, 1.0}, {1.2, 0.8}, {1.5, 0.0}};
    moo.vowels = {{0.0, kHum}, {0.35, {500.0, 800.0, 2200.0}}, {1.0, {620.0, 950.0, 2300.0}}, {1.5, kOo}};
    moo.breathiness = 0.12;
    moo.jitter = 0.01;
    moo.vibratoHz = 3.0;
    moo.vibratoDepth = 0.01;
    moo.formantQ = 6.0;
    return SpeakVoice(moo, random);
}

// The grunts get shorter and softer, with gaps of 0.08 and 0.06 s between them. Changing a length
// means moving the start times after it.
Signal MakePig(RandomSource& random) {
    Signal sound = Oink(0.22, random);
    MixInto(sound, Oink(0.2, random), 0.3, 0.9);
    MixInto(sound, Oink(0.14, random), 0.56, 0.7);
    return sound;
}

// A goat's bleat trembles fast and says "meh".
Signal MakeGoat(RandomSource& random) {
    VoiceShape bleat;
    bleat.seconds = 1.0;
    bleat.pitchHz = Contour{{0.0, 380.0}, {0.2, 425.0}, {1.0, 360.0}};
    bleat.loudness = Contour{{0.0, 0.0}, {0.05, 1.0}, {0.8, 0.8}, {1.0, 0.0}};
    // The hum lasts only 60 ms and makes the "m"; naming the same vowel twice afterwards holds it
    // steady to the end.
    bleat.vowels = {{0.0, kHum}, {0.06, kEh}, {1.0, kEh}};
    bleat.breathiness = 0.2;
    bleat.vibratoHz = 9.0;
    bleat.vibratoDepth = 0.04;
    bleat.tremoloDepth = 0.7;
    bleat.formantQ = 6.0;
    return SpeakVoice(bleat, random);
}

// A sheep's "baa" is lower and wobbles slower than a goat's.
Signal MakeSheep(RandomSource& random) {
    VoiceShape baa;
    baa.seconds = 1.1;
    baa.pitchHz = Contour{{0.0, 255.0}, {0.15, 300.0}, {1.1, 245.0}};
    baa.loudness = Contour{{0.0, 0.0}, {0.08, 1.0}, {0.9, 0.7}, {1.1, 0.0}};
    // The closed start gives the "b", a little longer than the goat's "m", before the vowel opens
    // and drifts.
    baa.vowels = {{0.0, kHum}, {0.1, {800.0, 1250.0, 2600.0}}, {1.1, kAe}};
    baa.breathiness = 0.15;
    baa.vibratoHz = 6.0;
    baa.vibratoDepth = 0.025;
    baa.tremoloDepth = 0.45;
    baa.formantQ = 6.0;
    return SpeakVoice(baa, random);
}

// The gobble: a fast warble chopped into syllables.
Signal MakeTurkey(RandomSource& random) {
    VoiceShape gobble;
    gobble.seconds = 0.9;
    gobble.pitchHz = Contour{{0.0, 700.0}, {0.9, 520.0}};
    gobble.loudness = Contour{{0.0, 0.0}, {0.05, 1.0}, {0.6, 0.9}, {0.9, 0.0}};
    gobble.vowels = {{0.0, {520.0, 1150.0, 2500.0}}, {0.9, {400.0, 900.0, 2300.0}}};
    gobble.breathiness = 0.12;
    // At 18 Hz the pitch swings about sixteen times in 0.9 s. Together with the deepest tremolo of
    // these voices, this breaks one continuous voice into syllables.
    gobble.vibratoHz = 18.0;
    gobble.vibratoDepth = 0.18;
    gobble.tremoloDepth = 0.9;
    gobble.formantQ = 9.0;
    return SpeakVoice(gobble, random);
}

// A snort and then a deep, rough bellow.
Signal MakeBull(RandomSource& random) {
    Signal sound = Breath(0.25, 800.0, 0.8, random);
    VoiceShape bellow;
    bellow.seconds = 1.15;
    bellow.pitchHz = Contour{{0.0, 85.0}, {0.4, 102.0}, {1.15, 74.0}};
    bellow.loudness = Contour{{0.0, 0.0}, {0.2, 1.0}, {0.85, 0.8}, {1.15, 0.0}};
    bellow.vowels = {{0.0, kHum}, {0.3, kAw}, {1.15, kOo}};
    bellow.breathiness = 0.3;
    bellow.jitter = 0.04;
    bellow.formantQ = 5.0;
    // The bellow enters 0.03 s before the snort ends, so there is no hole between them; the whole
    // lasts 1.37 s.
    MixInto(sound, SpeakVoice(bellow, random), 0.22);
    return sound;
}

// Peeps start every 0.18 s and last 0.1 s, so the final one ends at 0.46 s and a short quiet tail
// remains.
Signal MakeChick(RandomSource& random) {
    Signal sound = Silence(0.6);
    for (int peep = 0; peep < 3; ++peep) MixInto(sound, Peep(random), peep * 0.18);
    return sound;
}

// The farmer's "yee-haw!".
Signal MakeFarmer(RandomSource& random) {
    VoiceShape yee;
    yee.seconds = 0.36;
    yee.pitchHz = Contour{{0.0, 165.0}, {0.36, 265.0}};
    yee.loudness = Contour{{0.0, 0.0}, {0.06, 0.9}, {0.3, 1.0}, {0.36, 0.0}};
    yee.vowels = {{0.0, {250.0, 2200.0, 3000.0}}, {0.36, kEe}};
    yee.breathiness = 0.06;
    yee.formantQ = 7.0;
    Signal sound = SpeakVoice(yee, random);
    // The breath fills the space between the words: it starts just after "yee" ends at 0.36 s and
    // runs slightly into "haw" at 0.43.
    MixInto(sound, Breath(0.08, 1500.0, 0.3, random), 0.37);
    // The copy keeps the breathiness and formantQ of the first word, so both sound like one
    // speaker; a change to those values above affects both.
    VoiceShape haw = yee;
    haw.seconds = 0.6;
    haw.pitchHz = Contour{{0.0, 285.0}, {0.15, 300.0}, {0.6, 175.0}};
    haw.loudness = Contour{{0.0, 0.0}, {0.04, 1.0}, {0.4, 0.8}, {0.6, 0.0}};
    haw.vowels = {{0.0, kAe}, {0.2, kAh}, {0.6, kAw}};
    haw.vibratoHz = 5.5;
    haw.vibratoDepth = 0.015;
    MixInto(sound, SpeakVoice(haw, random), 0.43);
    return sound;
}

// An old diesel: low firing pulses that speed up as the throttle opens.
Signal MakeTractor(RandomSource& random) {
    Signal sound = Silence(1.45);
    double time = 0.0;
    // The last pulse starts before 1.35 s and lasts at most 0.09, so it ends within the 1.45 s
    // buffer.
    while (time < 1.35) {
        // The rate climbs from 9 towards 16 pulses per second, so the gap between starts shrinks
        // from 0.11 s to about 0.063 and late thumps overlap. It never falls below 9, so time
        // always advances and the loop ends.
        const double rate = 9.0 + 7.0 * (time / 1.35);
        const Contour thump{{0.0, 1.0}, {0.05, 0.2}, {0.09, 0.0}};
        MixInto(sound, GlideTone({Contour(52.0), thump, 0.09, 14, 1.1}), time, 0.5);
        MixInto(sound, Breath(0.06, 350.0, 0.9, random), time, 0.8);
        time += 1.0 / rate;
    }
    // A steady low noise under the pulses, fading in and out over the full length to tie them
    // together.
    const NoiseShape rumble{Contour{{0.0, 0.0}, {0.2, 0.25}, {1.3, 0.25}, {1.45, 0.0}}, Contour(140.0), 0.7,
                            1.45};
    MixInto(sound, FilteredNoise(rumble, random), 0.0);
    return sound;
}

// Cock-a-doodle-doo: four short syllables and a long, falling last one.
Signal MakeRooster(RandomSource& random) {
    VoiceShape crow;
    crow.seconds = 1.5;
    crow.pitchHz = Contour{{0.0, 540.0},  {0.14, 600.0}, {0.26, 700.0}, {0.48, 650.0},
                           {0.62, 760.0}, {0.9, 800.0},  {1.5, 500.0}};
    // One continuous voice is split into five syllables by the dips at 0.12, 0.23, 0.47 and 0.58
    // s. They stop at 0.2 or 0.25 rather than 0, so the crow never breaks off. The last syllable
    // runs from about 0.63 to 1.5 s.
    crow.loudness =
        Contour{{0.0, 0.0},  {0.03, 1.0}, {0.1, 0.9}, {0.12, 0.2},  {0.15, 0.9}, {0.23, 0.2}, {0.27, 1.0},
                {0.44, 0.8}, {0.47, 0.2}, {0.5, 0.9}, {0.58, 0.25}, {0.63, 1.0}, {1.2, 0.8},  {1.5, 0.0}};
    crow.vowels = {{0.0, kAw}, {0.15, kAh}, {0.27, kOo}, {0.5, kAe}, {0.63, kOo}, {0.9, kAw}, {1.5, kOo}};
    crow.breathiness = 0.2;
    crow.jitter = 0.02;
    crow.vibratoHz = 7.0;
    crow.vibratoDepth = 0.02;
    crow.formantQ = 7.0;
    return SpeakVoice(crow, random);
}

// A cheerful banjo twang for the tiles that have no animal.
Signal MakeOtherTileMatch(RandomSource& random) {
    Signal sound = TileClack(random);
    // Keys 67 and 74 lie seven semitones apart, a fifth. The second string enters 0.1 s later, so
    // the pair sounds strummed over the tile's clack.
    MixInto(sound, PluckedString(NoteHz(67), 0.5, 0.95, random), 0.0, 0.6);
    MixInto(sound, PluckedString(NoteHz(74), 0.45, 0.95, random), 0.1, 0.6);
    return sound;
}

// Twelve seconds of a quiet farm yard that repeat without a seam: a breeze, birds here and there, and far
// off a hen and a cow. Every sound ends before the loop does, so nothing is cut at the seam.
Signal MakeFarmyardAmbience(RandomSource& random) {
    constexpr double kLoopSeconds = 12.0;
    constexpr double kOverlapSeconds = 0.5;
    // Both contours end on the values they start with, 0.3 and 380 Hz, so the wind matches across
    // the seam. The extra half second is the material for the overlap.
    const NoiseShape breeze{Contour{{0.0, 0.3}, {3.0, 0.45}, {6.5, 0.25}, {9.5, 0.4}, {kLoopSeconds, 0.3}},
                            Contour{{0.0, 380.0}, {4.0, 520.0}, {8.0, 330.0}, {kLoopSeconds, 380.0}}, 0.6,
                            kLoopSeconds + kOverlapSeconds};
    Signal yard = Distant(FilteredNoise(breeze, random), 1500.0);
    for (int phrase = 0; phrase < 7; ++phrase) {
        // The step of 1.55 s exceeds the random shift, so phrases keep their order. The last
        // starts by 0.4 + 9.3 + 0.5 = 10.2 s, early enough to finish before 12.
        MixInto(yard, BirdPhrase(random), 0.4 + phrase * 1.55 + random.Value() * 0.5, 0.12);
    }
    // The hen ends at 4.3 s and the cow at 8.9 s. The lower cutoff makes the cow seem farther
    // away.
    MixInto(yard, Distant(MakeChicken(random), 1800.0), 3.2, 0.18);
    MixInto(yard, Distant(MakeCow(random), 900.0), 7.4, 0.22);
    // Comes last so that the whole mix is in place, and uses the same overlap by which the breeze
    // was lengthened; the two must agree for a 12 s loop.
    WrapIntoLoop(yard, kOverlapSeconds);
    return yard;
}

}  // namespace jw::audiogen
