#pragma once

#include "platform/Random.h"
#include "tools/audio/Synth.h"

namespace jw::audiogen {

// Every effect clip of the game, one maker each. A maker draws its randomness only from `random`, which
// the catalog seeds from the clip's path, so a clip sounds the same on every build.

// Tiles and events of the classic and remastered styles.
Signal MakeClick(RandomSource& random);
Signal MakeClick1(RandomSource& random);
Signal MakeBambooTile(RandomSource& random);
Signal MakeCircleTile(RandomSource& random);
Signal MakeCharacterTile(RandomSource& random);
Signal MakeWindTile(RandomSource& random);
Signal MakeSeasonTile(RandomSource& random);
Signal MakeFlowerTile(RandomSource& random);
Signal MakeRedDragon(RandomSource& random);
Signal MakeGreenDragon(RandomSource& random);
Signal MakeWhiteDragon(RandomSource& random);
Signal MakeBadTile(RandomSource& random);
Signal MakeEndGame(RandomSource& random);
Signal MakeWin1(RandomSource& random);
Signal MakeWin2(RandomSource& random);
Signal MakeFail1(RandomSource& random);
Signal MakeFail2(RandomSource& random);
Signal MakeSleeping(RandomSource& random);
Signal MakeRefresh(RandomSource& random);
Signal MakeOpenWorld(RandomSource& random);

// The farm of the barnyard style.
Signal MakeDog(RandomSource& random);
Signal MakeCat(RandomSource& random);
Signal MakeRabbit(RandomSource& random);
Signal MakeChicken(RandomSource& random);
Signal MakeDuck(RandomSource& random);
Signal MakeHorse(RandomSource& random);
Signal MakeCow(RandomSource& random);
Signal MakePig(RandomSource& random);
Signal MakeGoat(RandomSource& random);
Signal MakeSheep(RandomSource& random);
Signal MakeTurkey(RandomSource& random);
Signal MakeBull(RandomSource& random);
Signal MakeChick(RandomSource& random);
Signal MakeFarmer(RandomSource& random);
Signal MakeTractor(RandomSource& random);
Signal MakeRooster(RandomSource& random);
Signal MakeOtherTileMatch(RandomSource& random);
// Not an effect: a loop for the farm-yard ambience of the barnyard screens.
Signal MakeFarmyardAmbience(RandomSource& random);

// The Christmas variants, all with bells.
Signal MakeXmasBambooTile(RandomSource& random);
Signal MakeXmasCircleTile(RandomSource& random);
Signal MakeXmasCharacterTile(RandomSource& random);
Signal MakeXmasWindTile(RandomSource& random);
Signal MakeXmasSeasonTile(RandomSource& random);
Signal MakeXmasFlowerTile(RandomSource& random);
Signal MakeXmasRedDragon(RandomSource& random);
Signal MakeXmasGreenDragon(RandomSource& random);
Signal MakeXmasWhiteDragon(RandomSource& random);
Signal MakeXmasBadTile(RandomSource& random);
Signal MakeXmasEndGame(RandomSource& random);

}  // namespace jw::audiogen
