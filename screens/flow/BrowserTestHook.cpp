/*
 * Answers a browser test's queries about the running game as JSON text. ExposeBrowserTestHook has
 * to store the engine first; until then both exported functions answer "null".
 */
#include "screens/flow/BrowserTestHook.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "screens/game/MahjongGameController.h"

namespace {

// Not owned: the engine must outlive the page's calls, as each one goes through this pointer.
jw::Engine* hookedEngine = nullptr;

// Gathers the open tiles still on the board, then compares them pairwise by NumberOf and returns
// the names of the first match. With free tiles numbered 5, 7, 5 it tries the first with the
// second, then the first with the third, and returns that pair. The array is empty when no started
// game is running or nothing matches.
nlohmann::json FreeMatchingPair(jw::Engine& engine) {
    const jw::MahjongGameController* controller = jw::MahjongGameController::Running(engine);
    if (!controller || !controller->started()) return nlohmann::json::array();
    const jw::MahjongBoard& board = controller->board();
    const jw::BoardModel& model = board.Model();
    std::vector<int> free;
    for (int tile = 0; tile < board.TileCount(); ++tile)
        if (model.IsOnBoard(tile) && model.isTileOpen2d(tile)) free.push_back(tile);
    for (size_t first = 0; first < free.size(); ++first)
        for (size_t second = first + 1; second < free.size(); ++second)
            if (model.NumberOf(free[first]) == model.NumberOf(free[second]))
                return {board.NameOf(free[first]), board.NameOf(free[second])};
    return nlohmann::json::array();
}

// The answer stays readable by the page until the next call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

// KEEPALIVE stops the linker from dropping a function that no C++ code calls, and extern "C" keeps
// its name unmangled for the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* JadewellTestState() {
    if (!hookedEngine) return Answer("null");
    nlohmann::json state = hookedEngine->Dump();
    state["pair"] = FreeMatchingPair(*hookedEngine);
    return Answer(state.dump());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* JadewellPointOf(const char* target) {
    if (!hookedEngine) return Answer("null");
    const jw::HeadlessDriver driver(*hookedEngine, nullptr);
    std::string error;
    const std::optional<jw::Vec2> point = driver.ResolveTarget(target, error);
    return Answer(point ? nlohmann::json{point->x, point->y}.dump() : "null");
}

namespace jw {
void ExposeBrowserTestHook(Engine& engine) {
    hookedEngine = &engine;
}
}  // namespace jw
