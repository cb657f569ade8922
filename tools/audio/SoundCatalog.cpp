/*
 * Holds the table of effect clips and renders an entry to a finished buffer. Rendering hashes the
 * entry's path into a seed, runs its maker with a fresh generator and hands the raw signal to
 * FinishClip, which filters it, treats its ends and sets its level. No state passes from one clip
 * to the next, so the order of rendering does not matter.
 */
#include "tools/audio/SoundCatalog.h"

#include <array>
#include <cstdint>

#include "tools/audio/SoundRecipes.h"

namespace jw::audiogen {

namespace {

// Clips peak at -1 dBFS so that the lossy encoding cannot push them over full scale.
constexpr float kClipPeak = 0.89f;
// Caps the average level, since a sustained clip sounds much louder than a short tick with the
// same peak. A clip whose RMS is 0.4 once its peak is at 0.89 is turned down by half, to a peak of
// 0.445. Quieter clips keep the full peak and are not raised.
constexpr float kLoudestRms = 0.2f;

// The path serves both as the output name and as the source of the seed, so renaming a clip also
// changes its random details. Editing the description has no effect on the sound. An entry that
// names no ends gets the default, faded; a loop must ask for ClipEnds::looped, or the fades would
// leave a dip at its seam. The array's size and type are deduced from the entries, which is why
// each one spells out SoundRecipe.
const std::array kRecipes = {
    SoundRecipe{"Audio/click", "short bright tick", MakeClick},
    SoundRecipe{"Audio/bamboo-tile", "tile clack and two hollow bamboo knocks", MakeBambooTile},
    SoundRecipe{"Audio/circle-tile", "tile clack and a struck stone disc", MakeCircleTile},
    SoundRecipe{"Audio/red-dragon", "tile clack and a small warm gong", MakeRedDragon},
    SoundRecipe{"Audio/green-dragon", "tile clack and a beating singing bowl", MakeGreenDragon},
    SoundRecipe{"Audio/white-dragon", "tile clack and a high glass chime", MakeWhiteDragon},
    SoundRecipe{"Audio/bad-tile", "soft low double buzz", MakeBadTile},
    SoundRecipe{"Audio/end-game", "falling pentatonic chimes settling home", MakeEndGame},
    SoundRecipe{"Audio/character-tile", "tile clack and two chimes a step apart", MakeCharacterTile},
    SoundRecipe{"Audio/wind-tile", "airy gust through a wind chime", MakeWindTile},
    SoundRecipe{"Audio/season-tile", "tile clack and a rising harp arpeggio", MakeSeasonTile},
    SoundRecipe{"Audio/win1", "rising plucked arpeggio and a glockenspiel", MakeWin1},
    SoundRecipe{"Audio/win2", "short brass fanfare: triplet pick-up into a major chord", MakeWin2},
    SoundRecipe{"Audio/fail1", "two soft falling notes", MakeFail1},
    SoundRecipe{"Audio/fail2", "sliding wah-wah down", MakeFail2},
    SoundRecipe{"Audio/sleeping", "drowsy falling tone with a breath", MakeSleeping},
    SoundRecipe{"Audio/refresh", "rising rush with a sprinkle of chimes", MakeRefresh},
    SoundRecipe{"Audio/openworld", "swelling open chord crowned by a chime", MakeOpenWorld},
    SoundRecipe{"Audio/click 1", "soft woody tick", MakeClick1},
    SoundRecipe{"Audio/flower-tile", "tile clack and two glockenspiel notes", MakeFlowerTile},
    SoundRecipe{"BarnyardAudio/dog", "two barks", MakeDog},
    SoundRecipe{"BarnyardAudio/cat", "meow", MakeCat},
    SoundRecipe{"BarnyardAudio/rabbit", "sniffs, a squeak and a foot thump", MakeRabbit},
    SoundRecipe{"BarnyardAudio/chicken", "clucks and a ba-gawk", MakeChicken},
    SoundRecipe{"BarnyardAudio/duck", "two quacks", MakeDuck},
    SoundRecipe{"BarnyardAudio/horse", "whinny and a blow", MakeHorse},
    SoundRecipe{"BarnyardAudio/cow", "moo", MakeCow},
    SoundRecipe{"BarnyardAudio/pig", "three oinks", MakePig},
    SoundRecipe{"BarnyardAudio/goat", "fast trembling meh", MakeGoat},
    SoundRecipe{"BarnyardAudio/sheep", "baa", MakeSheep},
    SoundRecipe{"BarnyardAudio/turkey", "gobble", MakeTurkey},
    SoundRecipe{"BarnyardAudio/bull", "snort and a deep bellow", MakeBull},
    SoundRecipe{"BarnyardAudio/chick", "three peeps", MakeChick},
    SoundRecipe{"BarnyardAudio/farmer", "a farmer's yee-haw", MakeFarmer},
    SoundRecipe{"BarnyardAudio/tractor", "diesel tractor pulling away", MakeTractor},
    SoundRecipe{"BarnyardAudio/rooster", "cock-a-doodle-doo", MakeRooster},
    SoundRecipe{"BarnyardAudio/othertilematch", "tile clack and a banjo twang", MakeOtherTileMatch},
    SoundRecipe{"BarnyardAudio/farmyard-ambience",
                "seamless loop of breeze, birdsong and a distant hen and cow", MakeFarmyardAmbience,
                ClipEnds::looped},
    SoundRecipe{"ChristmasAudio/xmas-bamboo-tile", "tile clack, sleigh bells and a hand bell",
                MakeXmasBambooTile},
    SoundRecipe{"ChristmasAudio/xmas-circle-tile", "tile clack and two hand bells", MakeXmasCircleTile},
    SoundRecipe{"ChristmasAudio/xmas-red-dragon", "tile clack and a deep church bell", MakeXmasRedDragon},
    SoundRecipe{"ChristmasAudio/xmas-green-dragon", "tile clack and two carillon bells", MakeXmasGreenDragon},
    SoundRecipe{"ChristmasAudio/xmas-white-dragon", "tile clack, a silver bell and jingles",
                MakeXmasWhiteDragon},
    SoundRecipe{"ChristmasAudio/xmas-bad-tile", "muffled low bell twice over a soft buzz", MakeXmasBadTile},
    SoundRecipe{"ChristmasAudio/xmas-end-game", "sleigh bells and falling bells into a chord",
                MakeXmasEndGame},
    SoundRecipe{"ChristmasAudio/xmas-character-tile", "tile clack, two glockenspiel notes, jingles",
                MakeXmasCharacterTile},
    SoundRecipe{"ChristmasAudio/xmas-wind-tile", "snowy gust with sleigh bells", MakeXmasWindTile},
    SoundRecipe{"ChristmasAudio/xmas-season-tile", "tile clack and a rising hand-bell arpeggio",
                MakeXmasSeasonTile},
    SoundRecipe{"ChristmasAudio/xmas-flower-tile", "tile clack, glockenspiel twinkle and jingles",
                MakeXmasFlowerTile},
};

// Mixes each byte in by XOR and then multiplies, so the order of the characters counts as well as
// their values. The product is meant to overflow: unsigned arithmetic wraps modulo 2^64, the same
// on every platform.
uint64_t SeedOf(std::string_view path) {
    uint64_t hash = 1469598103934665603ull;
    for (const char character : path) {
        // Plain char is signed on some platforms. Without the cast, a byte above 127 would be
        // sign-extended there and give another seed.
        hash ^= static_cast<unsigned char>(character);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

// The span views the static table and copies nothing, so it stays valid after the call.
std::span<const SoundRecipe> SoundCatalog() {
    return kRecipes;
}

AudioBuffer RenderSound(const SoundRecipe& recipe) {
    // A new generator for each call makes repeated renderings of a clip start from the same random
    // state.
    SeededRandom random(SeedOf(recipe.path));
    return FinishClip(recipe.make(random), kClipPeak, kLoudestRms, recipe.ends);
}

}  // namespace jw::audiogen
