#pragma once

#include "platform/Random.h"
#include "tools/audio/MusicStyle.h"
#include "tools/audio/Score.h"
#include "tools/audio/Sketch.h"

namespace jw::audiogen {

// Gives a sketch to the family's band: koto, flutes and harp for classic; fiddle, banjo, guitar and bass for
// the barnyard; celesta, glockenspiel, bells, strings and jingles for Christmas. Repeats of a theme change
// the lead instrument, so a tune that comes back is heard anew.
Score ArrangeSketch(const Sketch& sketch, const MusicStyle& style, RandomSource& random);

}  // namespace jw::audiogen
