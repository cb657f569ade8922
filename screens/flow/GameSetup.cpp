/*
 * Wires the game into the engine: screens and templates from the packed screen map, analytics
 * written to a file in the data folder, the board's section of the dump and, with a driver, a
 * command that changes game state.
 */
#include "screens/flow/GameSetup.h"

#include "analytics/JsonLinesAnalytics.h"

#include "board/GamePlay.h"
#include "board/GamePlayInspector.h"
#include "screens/flow/ScreenMap.h"

namespace jw {

namespace {

void RegisterDriverCommands(HeadlessDriver& driver) {
    driver.AddCommand("state", [](std::string_view arguments, std::ostream&, std::string& error) {
        // Only the first space splits, so a value may hold spaces: "a b c" sets member "a" to "b
        // c".
        size_t space = arguments.find(' ');
        if (space == std::string_view::npos) {
            error = "state needs a member and a value";
            return false;
        }
        return SetGamePlayMember(arguments.substr(0, space), arguments.substr(space + 1), error);
    });
}

}  // namespace

void RegisterGame(Engine& engine, HeadlessDriver* driver) {
    ScreenMap::RegisterScreens(engine, std::make_shared<const ScreenMap>(engine.packed()));
    AppAnalytics::Set(
        std::make_unique<JsonLinesAnalytics>(engine.dataFolder().PathOf(JsonLinesAnalytics::FILE)));
    engine.AddDumpSection("gameplay", [] { return DumpGamePlay(); });
    if (driver) RegisterDriverCommands(*driver);
}

}  // namespace jw
