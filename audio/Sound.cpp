/*
 * Maps sound effects to their clips and volumes, and picks the sounds for a removed pair of tiles.
 * The tables are constant and the functions keep no state. ClipOf and SoundNamed convert between a
 * Sound and its table position, while PairSounds matches the tile's kind against the pair rows and
 * takes the column for the style and season. Barnyard character and wind tiles go through a second
 * lookup by number or direction.
 */
#include "audio/Sound.h"

#include <array>
#include <string>

namespace jw {

namespace {

// A row's position is the value of its Sound, so a new sound needs its row and its enumerator at
// the same place; a shifted row would give every later sound the wrong name and clip.
struct SoundEntry {
    std::string_view name;
    std::string_view clip;
};

// In the order of the enumeration.
constexpr std::array<SoundEntry, 48> kSounds = {{
    {"click", "Audio/click"},
    {"bamboo", "Audio/bamboo-tile"},
    {"circle", "Audio/circle-tile"},
    {"reddragon", "Audio/red-dragon"},
    {"greendragon", "Audio/green-dragon"},
    {"whitedragon", "Audio/white-dragon"},
    {"badtile", "Audio/bad-tile"},
    {"endgame", "Audio/end-game"},
    {"character", "Audio/character-tile"},
    {"wind", "Audio/wind-tile"},
    {"season", "Audio/season-tile"},
    {"win1", "Audio/win1"},
    {"win2", "Audio/win2"},
    {"fail1", "Audio/fail1"},
    {"fail2", "Audio/fail2"},
    {"sleeping", "Audio/sleeping"},
    {"refresh", "Audio/refresh"},
    {"openworld", "Audio/openworld"},
    {"click1", "Audio/click 1"},
    {"flower", "Audio/flower-tile"},
    {"dog", "BarnyardAudio/dog"},
    {"cat", "BarnyardAudio/cat"},
    {"rabbit", "BarnyardAudio/rabbit"},
    {"chicken", "BarnyardAudio/chicken"},
    {"duck", "BarnyardAudio/duck"},
    {"horse", "BarnyardAudio/horse"},
    {"cow", "BarnyardAudio/cow"},
    {"pig", "BarnyardAudio/pig"},
    {"goat", "BarnyardAudio/goat"},
    {"sheep", "BarnyardAudio/sheep"},
    {"turkey", "BarnyardAudio/turkey"},
    {"bull", "BarnyardAudio/bull"},
    {"chick", "BarnyardAudio/chick"},
    {"farmer", "BarnyardAudio/farmer"},
    {"tractor", "BarnyardAudio/tractor"},
    {"rooster", "BarnyardAudio/rooster"},
    {"othermatch", "BarnyardAudio/othertilematch"},
    {"xmasbamboo", "ChristmasAudio/xmas-bamboo-tile"},
    {"xmascircle", "ChristmasAudio/xmas-circle-tile"},
    {"xmasreddragon", "ChristmasAudio/xmas-red-dragon"},
    {"xmasgreendragon", "ChristmasAudio/xmas-green-dragon"},
    {"xmaswhitedragon", "ChristmasAudio/xmas-white-dragon"},
    {"xmasbadtile", "ChristmasAudio/xmas-bad-tile"},
    {"xmasendgame", "ChristmasAudio/xmas-end-game"},
    {"xmascharacter", "ChristmasAudio/xmas-character-tile"},
    {"xmaswind", "ChristmasAudio/xmas-wind-tile"},
    {"xmasseason", "ChristmasAudio/xmas-season-tile"},
    {"xmasflower", "ChristmasAudio/xmas-flower-tile"},
}};

constexpr float kEffectVolume = 0.9f;
constexpr float kClickVolume = 0.5f;

// One family of tiles, recognised by a piece of text in the kind's name, with its sound for each
// look of the board.
struct PairRow {
    std::string_view part;
    Sound barnyard;
    Sound christmas;
    Sound plain;
};

// The barnyard column of the character and wind rows goes by the tile's number or direction instead.
constexpr std::array<PairRow, 9> kPairRows = {{
    {"bamboo", Sound::character, Sound::xmasbamboo, Sound::bamboo},
    {"dragon_red", Sound::rooster, Sound::xmasreddragon, Sound::reddragon},
    {"dragon_green", Sound::chicken, Sound::xmasgreendragon, Sound::greendragon},
    {"dragon_white", Sound::chick, Sound::xmaswhitedragon, Sound::whitedragon},
    {"character", Sound::character, Sound::xmascharacter, Sound::character},
    {"circle", Sound::othermatch, Sound::xmascircle, Sound::circle},
    {"flower", Sound::dog, Sound::xmasflower, Sound::flower},
    {"season", Sound::cat, Sound::xmasseason, Sound::season},
    {"wind", Sound::character, Sound::xmaswind, Sound::wind},
}};

// Indexed by the character tile's number minus one: number 1 is the horse, number 9 the turkey.
constexpr std::array<Sound, 9> kBarnyardCharacters = {Sound::horse, Sound::cow,    Sound::pig,
                                                      Sound::bull,  Sound::rabbit, Sound::goat,
                                                      Sound::duck,  Sound::sheep,  Sound::turkey};

struct Direction {
    std::string_view name;
    Sound sound;
};
// South and west have no barnyard clip of their own and use the plain wind and character sounds.
constexpr std::array<Direction, 4> kBarnyardWinds = {{{"wind_east", Sound::tractor},
                                                      {"wind_north", Sound::farmer},
                                                      {"wind_south", Sound::wind},
                                                      {"wind_west", Sound::character}}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Gives the barnyard sound for a row that already matched the kind. Character and wind rows look
// further into the kind, and give nothing when no number or direction is found there; the other
// rows answer from their own column.
std::optional<Sound> BarnyardSoundOf(const PairRow& row, std::string_view kind) {
    if (row.part == "character") {
        // For "character_3" the searches for 1 and 2 fail, 3 matches, and entry 2 gives the pig.
        // The first match wins, so the numbers must stay single digits: "character_10" would
        // already match number 1.
        for (size_t number = 1; number <= kBarnyardCharacters.size(); ++number)
            if (Contains(kind, "character_" + std::to_string(number))) return kBarnyardCharacters[number - 1];
        return std::nullopt;
    }
    if (row.part == "wind") {
        for (const Direction& direction : kBarnyardWinds)
            if (Contains(kind, direction.name)) return direction.sound;
        return std::nullopt;
    }
    return row.barnyard;
}

}  // namespace

std::optional<SoundClip> ClipOf(Sound sound) {
    const auto index = static_cast<size_t>(sound);
    // A negative value turns into a very large index in the cast, so this one test rejects values
    // on both sides of the table.
    if (index >= kSounds.size()) return std::nullopt;
    const bool click = sound == Sound::click || sound == Sound::click1;
    // The clip is a view of a string literal, so it stays valid for the whole run. Sound::dog is
    // 20 and gives "BarnyardAudio/dog" at 0.9; the two clicks play at 0.5.
    return SoundClip{kSounds[index].clip, click ? kClickVolume : kEffectVolume};
}

std::optional<Sound> SoundNamed(std::string_view name) {
    for (size_t index = 0; index < kSounds.size(); ++index)
        if (kSounds[index].name == name) return static_cast<Sound>(index);
    return std::nullopt;
}

// Barnyard takes precedence over Christmas. For "dragon_red" a barnyard board gives the rooster,
// another board at Christmas xmasreddragon, and a plain one reddragon if effects are off. A kind
// that matches no row gives an empty list.
std::vector<Sound> PairSounds(std::string_view kind, Styles style, bool christmas, bool showEffects) {
    std::vector<Sound> sounds;
    const bool barnyard = style == Styles::barnyard;
    if (!barnyard && !christmas && showEffects) return sounds;
    for (const PairRow& row : kPairRows) {
        // The search goes on after a match, so a kind containing several parts would collect their
        // sounds in table order.
        if (!Contains(kind, row.part)) continue;
        if (barnyard) {
            if (auto sound = BarnyardSoundOf(row, kind)) sounds.push_back(*sound);
        } else {
            sounds.push_back(christmas ? row.christmas : row.plain);
        }
    }
    return sounds;
}

}  // namespace jw
