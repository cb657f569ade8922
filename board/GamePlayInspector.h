#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace jw {

// The game state as the headless driver sees it: every member by its name, enumerations by member name.
nlohmann::json DumpGamePlay();
// Sets one member from text ("gameMode", "weeklytournament"); a string member takes the text as it is.
// On failure returns false and says why in `error`.
bool SetGamePlayMember(std::string_view member, std::string_view value, std::string& error);

}  // namespace jw
