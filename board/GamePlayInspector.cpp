/*
 * Lets a driver read and set live game state by member name. Each list entry pairs a name with two
 * closures bound to the real field, so reading shows the current value and a successful write
 * takes effect at once. DumpGamePlay runs the readers into one JSON object, and SetGamePlayMember
 * picks the list that knows the name and runs its writer. Lists own no state, so the session and
 * play state they were built from must outlive them.
 */
#include "board/GamePlayInspector.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/PlayState.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "board/TournamentWeek.h"

namespace jw {

std::optional<int> ParseInt(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number has to use up the whole text: "12" passes, while "12a", an empty text and a value
    // too large for int give nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<float> ParseFloat(std::string_view text) {
    try {
        size_t used = 0;
        float number = std::stof(std::string(text), &used);
        // stof stops at the first character it cannot use: for "1.5s" it reports 3 of 4 characters
        // used, so the text is refused.
        if (used != text.size()) return std::nullopt;
        return number;
    } catch (const std::exception&) {
        // stof throws for text without a number and for values out of float's range; both count as
        // unreadable.
        return std::nullopt;
    }
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

InspectedMember TextMember(std::string& field) {
    return {[&field] { return nlohmann::json(field); },
            [&field](std::string_view text) {
                field = std::string(text);
                return true;
            }};
}

InspectedMember FixedMember(std::string_view value) {
    // The closure holds only the view, so the characters behind it must live as long as the
    // member, as a string literal does.
    return {[value] { return nlohmann::json(std::string(value)); }, [](std::string_view) { return false; }};
}

InspectedMembers GamePlayMembers(SessionParts& session) {
    GameLook& look = session.Get<GameLook>();
    Road& road = session.Get<Road>();
    TournamentWeek& week = session.Get<TournamentWeek>();
    // The second template argument is the number of values accepted, counted from 0, so it has to
    // grow with its enumeration: with 4, gameType takes 0 to 3 or one of their names.
    return {
        {"gameType", Enumerated<GameTypes, 4>(look.gameType)},
        {"style", Enumerated<Styles, 3>(look.style)},
        {"showEffects", Plain(look.showEffects, ParseBool)},
        {"showTimer", Plain(look.showTimer, ParseBool)},
        {"gameMode", Enumerated<GameModes, 2>(road.puzzle.mode)},
        {"chapterSelected", Plain(road.puzzle.chapter, ParseInt)},
        {"puzzleToPlay", Plain(road.puzzle.level, ParseInt)},
        {"openSavedGame", Plain(road.puzzle.openSavedGame, ParseBool)},
        {"LevelsScreenPage", Plain(road.levelsPage, ParseInt)},
        {"LastTournamentPlayed", Plain(week.LastTournamentPlayed, ParseInt)},
        {"PlayerTournamentScores", TextMember(week.PlayerTournamentScores)},
        {"CURRENT_WEEKLY_TITLEDATA_TOURNAMENT", TextMember(week.CURRENT_WEEKLY_TITLEDATA_TOURNAMENT)},
    };
}

namespace {

// The members of the screen's state of play.
InspectedMembers PlayMembers(PlayState& play) {
    return {
        {"state", Enumerated<States, 9>(play.state)},
        {"startedPositioningTime", Plain(play.startedPositioningTime, ParseFloat)},
        {"startMessageTime", Plain(play.startMessageTime, ParseFloat)},
        {"startedPlayingTime", Plain(play.startedPlayingTime, ParseFloat)},
        {"showInstructionsTime", Plain(play.showInstructionsTime, ParseFloat)},
    };
}

// The count of three-star games is the stored one; the dump shows it beside the rest.
constexpr std::string_view kThreeStarGames = "totalGamesWithThreeStars";

bool SetFrom(const InspectedMembers& members, std::string_view member, std::string_view value,
             std::string& error) {
    for (const auto& [name, entry] : members) {
        if (name != member) continue;
        // A refused write leaves the field as it was, and `error` is filled only on failure.
        if (entry.write(value)) return true;
        error = "bad value '" + std::string(value) + "' for " + name;
        return false;
    }
    error = "no game state member " + std::string(member);
    return false;
}

bool IsMemberOf(const InspectedMembers& members, std::string_view member) {
    for (const auto& entry : members)
        if (entry.first == member) return true;
    return false;
}

}  // namespace

nlohmann::json DumpGamePlay(const InspectedMembers& members, const PlayState* play,
                            const SettingsStore& settings) {
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [name, member] : members) dump[name] = member.read();
    // The readers need a PlayState they can refer to, so they are bound to a local copy, which
    // holds the defaults when there is no screen and outlives the loop below.
    PlayState shown = play ? *play : PlayState{};
    for (const auto& [name, member] : PlayMembers(shown)) dump[name] = member.read();
    dump[std::string(kThreeStarGames)] = settings.Get(setting::totalGamesWithThreeStars);
    return dump;
}

bool SetGamePlayMember(const InspectedMembers& members, PlayState* play, std::string_view member,
                       std::string_view value, std::string& error) {
    // This name is in neither list, so without the early test the caller would be told that no
    // such member exists.
    if (member == kThreeStarGames) {
        error = std::string(kThreeStarGames) + " is the stored count: set it with pref";
        return false;
    }
    // A throwaway state supplies the member names, so a play member is recognised even when `play`
    // is null and gets its own message rather than the unknown-name one.
    PlayState none;
    const bool ofPlay = IsMemberOf(PlayMembers(none), member);
    if (ofPlay && !play) {
        error = "no game screen holds " + std::string(member);
        return false;
    }
    // `play` is dereferenced only for a play member, which the test above has shown to have a
    // screen. The chosen list may be a copy, but its closures still write to the original fields.
    return SetFrom(ofPlay ? PlayMembers(*play) : members, member, value, error);
}

}  // namespace jw
