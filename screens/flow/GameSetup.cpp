#include "screens/flow/GameSetup.h"

#include "analytics/JsonLinesAnalytics.h"

#include "board/GamePlayInspector.h"
#include "board/PlayState.h"
#include "online/OnlineSessionInspector.h"
#include "screens/flow/ScreenMap.h"
#include "screens/game/MahjongGameController.h"
#include "solver/PositionSolve.h"
#include "solver/SolveResult.h"

namespace jw {

namespace {

// The state of play of the screen on; none outside a game screen.
PlayState* ScreenPlayState(Engine& engine) {
    PlayStateHolder* holder = engine.FindComponent<PlayStateHolder>();
    return holder ? &holder->play() : nullptr;
}

// The session's members of the driver's "gameplay" section and its "state" command: the board's parts and
// the online session.
InspectedMembers SessionMembers(SessionParts& session) {
    InspectedMembers members = GamePlayMembers(session);
    for (auto& member : OnlineSessionMembers(session.Get<OnlineSession>()))
        members.push_back(std::move(member));
    return members;
}

void RegisterDriverCommands(Engine& engine, HeadlessDriver& driver) {
    driver.AddCommand("state", [&engine](std::string_view arguments, std::ostream&, std::string& error) {
        size_t space = arguments.find(' ');
        if (space == std::string_view::npos) {
            error = "state needs a member and a value";
            return false;
        }
        return SetGamePlayMember(SessionMembers(engine.session()), ScreenPlayState(engine),
                                 arguments.substr(0, space), arguments.substr(space + 1), error);
    });
    // The solver's verdict on the board on screen, worked out afresh and without a limit of work, with a
    // winning line by the tiles' slots of the dump, so that a script can check the game's claims through its
    // own rules.
    driver.AddCommand("solve", [&engine](std::string_view, std::ostream& out, std::string& error) {
        const MahjongGameController* controller = MahjongGameController::Running(engine);
        if (!controller || !controller->started()) {
            error = "solve needs a board on screen";
            return false;
        }
        const PositionVerdict verdict = SolvePosition(controller->board().Model(), UNLIMITED_WORK);
        nlohmann::ordered_json answer;
        answer["verdict"] = verdict.solvable ? "solvable" : "unsolvable";
        answer["line"] = nlohmann::ordered_json::array();
        for (const auto& [first, second] : verdict.line) answer["line"].push_back({first, second});
        out << answer.dump() << "\n";
        return true;
    });
}

}  // namespace

void RegisterGame(Engine& engine, HeadlessDriver* driver) {
    ScreenMap::RegisterScreens(engine, std::make_shared<const ScreenMap>(engine.packed()));
    AppAnalytics::Set(
        engine, std::make_unique<JsonLinesAnalytics>(engine.dataFolder().PathOf(JsonLinesAnalytics::FILE)));
    engine.AddDumpSection("gameplay", [&engine] {
        return DumpGamePlay(SessionMembers(engine.session()), ScreenPlayState(engine), engine.settings());
    });
    if (driver) RegisterDriverCommands(engine, *driver);
}

}  // namespace jw
