#pragma once

#include "platform/SettingsStore.h"

// Every key the game keeps in the settings store, with the type of its value and its default. The names are
// those stored on players' devices since the first release; they never change.
namespace jw::setting {

// The look last chosen: 0 classic, 1 remastered, 2 barnyard, 3 augmented reality.
inline constexpr IntSetting LastGameType{"LastGameType", 0};
// Non-zero once the tutorial is done or skipped.
inline constexpr IntSetting CompletedOnbarding{"CompletedOnbarding", 0};
inline constexpr IntSetting LastChapterSelected{"LastChapterSelected", -1};
inline constexpr IntSetting LastLevelPage{"LastLevelPage", -1};
// What level buttons show: 1 time and points, 2 time, 3 points.
inline constexpr IntSetting DisplayLevelScores{"DisplayLevelScores", 2};
// The puzzle counter, 1 to 378.
inline constexpr IntSetting NextPuzzle{"NextPuzzle", 1};
inline constexpr IntSetting VisualEffectsOn{"VisualEffectsOn", 1};
inline constexpr IntSetting ShowTimerOn{"ShowTimerOn", 1};
// 1 means muted: the names say the opposite of what they hold, as they always have.
inline constexpr IntSetting SoundOn{"SoundOn", 0};
inline constexpr IntSetting MusicOn{"MusicOn", 0};
// The song each playlist plays next.
inline constexpr IntSetting ClassicMusicSongOn{"ClassicMusicSongOn", 0};
inline constexpr IntSetting BarnyardMusicSongOn{"BarnyardMusicSongOn", 0};
inline constexpr IntSetting XmasMusicSongOn{"XmasMusicSongOn", 0};
// The flat looks' background, 0 to 10; 7 and above are the Christmas ones.
inline constexpr IntSetting ClassicGameSceneBackground{"ClassicGameSceneBackground", 0};
// The remastered table top: 1 red, 2 blue, 3 green, 4 none.
inline constexpr IntSetting TableTop{"TableTop", 1};
// Puzzles cleared with three or four stars.
inline constexpr IntSetting totalGamesWithThreeStars{"totalGamesWithThreeStars", 0};
// The engine's graphics quality, 0 to 2.
inline constexpr IntSetting QualityLevel{"QualityLevel", 2};
// The account's credentials, enciphered.
inline constexpr StringSetting Email{"Email", ""};
inline constexpr StringSetting Password{"Password", ""};
// The play options of the pause menu, 1 = on. Every deal is proved clearable before it is shown (the weekly
// tournament always does it); the notice that the board can no longer be cleared; the count of free pairs;
// the high-contrast tile set; the dark table.
inline constexpr IntSetting WinnableDeals{"WinnableDeals", 1};
inline constexpr IntSetting NoWinningLineOn{"NoWinningLineOn", 1};
inline constexpr IntSetting MovesLeftOn{"MovesLeftOn", 0};
inline constexpr IntSetting HighContrastTiles{"HighContrastTiles", 0};
inline constexpr IntSetting DarkTable{"DarkTable", 0};
// The game's server; empty plays offline.
inline constexpr StringSetting BackendAddress{"BackendAddress", ""};

}  // namespace jw::setting
