#pragma once

#include "platform/Random.h"
#include "tools/audio/MusicStyle.h"
#include "tools/audio/Sketch.h"

namespace jw::audiogen {

// Writes the form, harmony and melody of a piece: an introduction, eight-bar themes (a phrase that rises to
// a half close on the dominant and an answer that comes home to the tonic) in a form such as A A B A C A,
// and an ending that slows down on the tonic.
Sketch ComposeSketch(const MusicStyle& style, RandomSource& random);

}  // namespace jw::audiogen
