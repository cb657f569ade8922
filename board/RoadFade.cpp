/*
 * Starts the fade first and records the puzzle on the session's road only once the fade is
 * accepted.
 */
#include "board/RoadFade.h"

namespace jw {

bool FadeToPuzzle(Engine& engine, const PuzzleChoice& choice, const std::string& gameScreen) {
    if (!engine.fade().FadeToScreen(gameScreen)) return false;
    engine.session().Get<Road>().puzzle = choice;
    return true;
}

}  // namespace jw
