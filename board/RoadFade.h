#pragma once

#include <string>

#include "board/Road.h"
#include "platform/Engine.h"

namespace jw {

// The fade to the game screen `gameScreen`, carrying the puzzle it is to build. While a fade is already under
// way the request is dropped whole, so a second press leaves the first choice on its way.
bool FadeToPuzzle(Engine& engine, const PuzzleChoice& choice, const std::string& gameScreen);

}  // namespace jw
