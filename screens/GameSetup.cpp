/*
 * Gives the engine its screens by name, adds a "gameplay" section to its dump and, when a headless
 * driver is present, teaches that driver one command for changing game state. The screen builders
 * are handed over as functions that take the engine as their argument.
 */
#include "screens/GameSetup.h"

#include "board/GamePlay.h"
#include "board/GamePlayInspector.h"
#include "screens/GameScreens.h"
#include "screens/MenuPlaceholder.h"
#include "screens/StartupScreen.h"

namespace jw {

namespace {

void RegisterScreens(Engine& engine) {
    engine.RegisterScreen(kStartupScreen, BuildStartupScreen);
    engine.RegisterScreen("ClassicMahjongMainScene",
                          [](Engine& e) { BuildMainMenuPlaceholder(e, "Classic"); });
    engine.RegisterScreen("BarnyardMahjongMainScene",
                          [](Engine& e) { BuildMainMenuPlaceholder(e, "Barnyard"); });
    engine.RegisterScreen("RemasteredMahjongMainScene",
                          [](Engine& e) { BuildMainMenuPlaceholder(e, "Remastered"); });
    RegisterGameScreens(engine);
}

void RegisterDriverCommands(HeadlessDriver& driver) {
    driver.AddCommand("state", [](std::string_view arguments, std::string& error) {
        // The first space splits the arguments, so the value may hold spaces itself: "a b c" gives
        // member "a" and value "b c".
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
    RegisterScreens(engine);
    engine.AddDumpSection("gameplay", [] { return DumpGamePlay(); });
    if (driver) RegisterDriverCommands(*driver);
}

}  // namespace jw
