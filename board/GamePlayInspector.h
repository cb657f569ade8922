#pragma once

#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/GameModes.h"
#include "platform/SessionParts.h"

namespace jw {

struct PlayState;
class SessionParts;
class SettingsStore;

// The game state as the headless driver sees it: every member by its name, enumerations by member name.
// Each part of the session lists its own members; the driver's "gameplay" section is all of them together.

// One member: how to read it into the dump and how to set it from text (false for text it cannot take).
struct InspectedMember {
    std::function<nlohmann::json()> read;
    std::function<bool(std::string_view)> write;
};
using InspectedMembers = std::vector<std::pair<std::string, InspectedMember>>;

std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

// An enumeration member by its name or its number.
template <typename Enum, int Count>
std::optional<Enum> ParseEnum(std::string_view text, int first = 0) {
    for (int value = first; value < first + Count; ++value)
        if (NameOf(static_cast<Enum>(value)) == text) return static_cast<Enum>(value);
    std::optional<int> number = ParseInt(text);
    if (number && *number >= first && *number < first + Count) return static_cast<Enum>(*number);
    return std::nullopt;
}

template <typename T, typename Parse>
InspectedMember Plain(T& field, Parse parse) {
    return {[&field] { return nlohmann::json(field); },
            [&field, parse](std::string_view text) {
                auto parsed = parse(text);
                if (!parsed) return false;
                field = *parsed;
                return true;
            }};
}

template <typename Enum, int Count>
InspectedMember Enumerated(Enum& field, int first = 0) {
    return {[&field] { return nlohmann::json(std::string(NameOf(field))); },
            [&field, first](std::string_view text) {
                auto parsed = ParseEnum<Enum, Count>(text, first);
                if (!parsed) return false;
                field = *parsed;
                return true;
            }};
}

// A string member takes the text as it is.
InspectedMember TextMember(std::string& field);
// A name fixed in the code: shown in the dump, never set.
InspectedMember FixedMember(std::string_view value);

// The members of the board's own parts of `session`.
InspectedMembers GamePlayMembers(SessionParts& session);

// `members` are the session's, the board's and those of the parts beside it; `play` is the state of play of
// the screen on, and outside a game screen (none) its defaults are shown.
nlohmann::json DumpGamePlay(const InspectedMembers& members, const PlayState* play,
                            const SettingsStore& settings);
// Sets one member from text ("gameMode", "weeklytournament"); a string member takes the text as it is. The
// state of play is set on `play`, the screen's, and there is none to set outside a game screen. On failure
// returns false and says why in `error`.
bool SetGamePlayMember(const InspectedMembers& members, PlayState* play, std::string_view member,
                       std::string_view value, std::string& error);

}  // namespace jw
