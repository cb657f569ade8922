#pragma once

#include "platform/Random.h"
#include "tools/audio/Synth.h"

namespace jw::audiogen {

// Pieces that several clips share, so that one family of sounds keeps one voice.

// Two tiles meeting: a short bright clack of a hard, small body.
Signal TileClack(RandomSource& random);
// A small metal chime (a struck bar), ringing about `seconds`.
Signal Chime(double hz, double seconds);
// A glockenspiel bar: bright, short and sweet.
Signal Glockenspiel(double hz, double seconds);
// A hand bell: FM with the slightly sharp minor-third overtone that makes a bell sound like a bell.
Signal HandBell(double hz, double seconds);
// A brass note with a soft attack, held for `seconds` and then released.
Signal BrassNote(double hz, double seconds);

}  // namespace jw::audiogen
