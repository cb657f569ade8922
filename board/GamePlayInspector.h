#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace jw {

struct PlayState;
class SessionParts;
class SettingsStore;

// The game state as the headless driver sees it: every member by its name, enumerations by member name.
// The parts of one run come from `session`; `play` is the state of play of the screen on, and outside a
// game screen (none) its defaults are shown.
nlohmann::json DumpGamePlay(SessionParts& session, const PlayState* play, const SettingsStore& settings);
// Sets one member from text ("gameMode", "weeklytournament"); a string member takes the text as it is. The
// state of play is set on `play`, the screen's, and there is none to set outside a game screen. On failure
// returns false and says why in `error`.
bool SetGamePlayMember(SessionParts& session, PlayState* play, std::string_view member,
                       std::string_view value, std::string& error);

}  // namespace jw
