#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/GameLook.h"

namespace jw {

// Every sound effect the game can play, with the values of the design.
enum class Sound {
    click = 0,
    bamboo = 1,
    circle = 2,
    reddragon = 3,
    greendragon = 4,
    whitedragon = 5,
    badtile = 6,
    endgame = 7,
    character = 8,
    wind = 9,
    season = 10,
    win1 = 11,
    win2 = 12,
    fail1 = 13,
    fail2 = 14,
    sleeping = 15,
    refresh = 16,
    openworld = 17,
    click1 = 18,
    flower = 19,
    dog = 20,
    cat = 21,
    rabbit = 22,
    chicken = 23,
    duck = 24,
    horse = 25,
    cow = 26,
    pig = 27,
    goat = 28,
    sheep = 29,
    turkey = 30,
    bull = 31,
    chick = 32,
    farmer = 33,
    tractor = 34,
    rooster = 35,
    othermatch = 36,
    xmasbamboo = 37,
    xmascircle = 38,
    xmasreddragon = 39,
    xmasgreendragon = 40,
    xmaswhitedragon = 41,
    xmasbadtile = 42,
    xmasendgame = 43,
    xmascharacter = 44,
    xmaswind = 45,
    xmasseason = 46,
    xmasflower = 47
};

struct SoundClip {
    std::string_view clip;  // packed resource path without extension
    float volume;
};

// The clip of a sound and its volume; none for a value outside the enumeration.
std::optional<SoundClip> ClipOf(Sound sound);
// The sound named as in the enumeration ("sleeping", "xmasbadtile"); none for another name.
std::optional<Sound> SoundNamed(std::string_view name);

// The sounds a removed pair asks for, in the order they are requested (each cuts the one before, so the
// last is heard), from the kind of the tile touched second. With visual effects on, a pair of the classic or
// remastered style outside Christmas asks for none: its effect speaks for it.
std::vector<Sound> PairSounds(std::string_view kind, Styles style, bool christmas, bool showEffects);

}  // namespace jw
