#include "board/GamePlayInspector.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>

#include "board/GameLook.h"
#include "board/GamePlay.h"
#include "board/PlayState.h"
#include "board/Road.h"
#include "board/SettingsKeys.h"
#include "platform/SessionParts.h"

namespace jw {

namespace {

using nlohmann::json;

template <typename Enum, int Count>
std::optional<Enum> ParseEnum(std::string_view text, int first = 0) {
    for (int value = first; value < first + Count; ++value)
        if (NameOf(static_cast<Enum>(value)) == text) return static_cast<Enum>(value);
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc{} && end == text.data() + text.size() && number >= first && number < first + Count)
        return static_cast<Enum>(number);
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<float> ParseFloat(std::string_view text) {
    try {
        size_t used = 0;
        float number = std::stof(std::string(text), &used);
        if (used != text.size()) return std::nullopt;
        return number;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// One entry per member: how to read it into the dump and how to set it from text.
struct Member {
    std::function<json()> read;
    std::function<bool(std::string_view)> write;
};

template <typename T, typename Parse>
Member Plain(T& field, Parse parse) {
    return {[&field] { return json(field); },
            [&field, parse](std::string_view text) {
                auto parsed = parse(text);
                if (!parsed) return false;
                field = *parsed;
                return true;
            }};
}

template <typename Enum, int Count>
Member Enumerated(Enum& field, int first = 0) {
    return {[&field] { return json(std::string(NameOf(field))); },
            [&field, first](std::string_view text) {
                auto parsed = ParseEnum<Enum, Count>(text, first);
                if (!parsed) return false;
                field = *parsed;
                return true;
            }};
}

Member Text(std::string& field) {
    return {[&field] { return json(field); },
            [&field](std::string_view text) {
                field = std::string(text);
                return true;
            }};
}

// The members of this run's game state, bound to the parts of `session`.
std::vector<std::pair<std::string, Member>> Members(SessionParts& session) {
    using G = GamePlay;
    GameLook& look = session.Get<GameLook>();
    Road& road = session.Get<Road>();
    return {
        {"gameType", Enumerated<GameTypes, 4>(look.gameType)},
        {"style", Enumerated<Styles, 3>(look.style)},
        {"showEffects", Plain(look.showEffects, ParseBool)},
        {"showTimer", Plain(look.showTimer, ParseBool)},
        {"gameMode", Enumerated<GameModes, 2>(road.puzzle.mode)},
        {"leaderboardType", Enumerated<LeaderboardType, 9>(G::leaderboardType)},
        {"chapterSelected", Plain(road.puzzle.chapter, ParseInt)},
        {"puzzleToPlay", Plain(road.puzzle.level, ParseInt)},
        {"openSavedGame", Plain(road.puzzle.openSavedGame, ParseBool)},
        {"LevelsScreenPage", Plain(road.levelsPage, ParseInt)},
        {"LastTournamentPlayed", Plain(G::LastTournamentPlayed, ParseInt)},
        {"PlayerTournamentScores", Text(G::PlayerTournamentScores)},
        {"CloudPlayerId", Text(G::CloudPlayerId)},
        {"CloudDisplayName", Text(G::CloudDisplayName)},
        {"PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT", Plain(G::PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT", Plain(G::CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_CLOUD_TOURNAMENT", Plain(G::CURRENT_CLOUD_TOURNAMENT, ParseInt)},
        {"CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT",
         Plain(G::CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT",
         Plain(G::CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"WEEKLY_LEADERBOARD_TOURNAMENT", Text(G::WEEKLY_LEADERBOARD_TOURNAMENT)},
        {"MAHJONG_LEADERBOARD_TOURNAMENT", Text(G::MAHJONG_LEADERBOARD_TOURNAMENT)},
        {"CHAPTER_LEADERBOARD_TOURNAMENT", Text(G::CHAPTER_LEADERBOARD_TOURNAMENT)},
        {"HORSESHOE_MAHJONG_LEADERBOARD_TOURNAMENT", Text(G::HORSESHOE_MAHJONG_LEADERBOARD_TOURNAMENT)},
        {"HORSESHOE_LEADERBOARD_TOURNAMENT", Text(G::HORSESHOE_LEADERBOARD_TOURNAMENT)},
        {"CURRENT_KEY_TOURNAMENT", Text(G::CURRENT_KEY_TOURNAMENT)},
        {"CURRENT_WEEKLY_TITLEDATA_TOURNAMENT", Text(G::CURRENT_WEEKLY_TITLEDATA_TOURNAMENT)},
        {"IsCloudLogged", Plain(G::IsCloudLogged, ParseBool)},
        {"IsRequestingLeaderBoard", Plain(G::IsRequestingLeaderBoard, ParseBool)},
    };
}

// The members of the screen's state of play.
std::vector<std::pair<std::string, Member>> PlayMembers(PlayState& play) {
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

bool SetFrom(const std::vector<std::pair<std::string, Member>>& members, std::string_view member,
             std::string_view value, std::string& error) {
    for (const auto& [name, entry] : members) {
        if (name != member) continue;
        if (entry.write(value)) return true;
        error = "bad value '" + std::string(value) + "' for " + name;
        return false;
    }
    error = "no game state member " + std::string(member);
    return false;
}

bool IsMemberOf(const std::vector<std::pair<std::string, Member>>& members, std::string_view member) {
    for (const auto& entry : members)
        if (entry.first == member) return true;
    return false;
}

}  // namespace

json DumpGamePlay(SessionParts& session, const PlayState* play, const SettingsStore& settings) {
    json dump = json::object();
    for (const auto& [name, member] : Members(session)) dump[name] = member.read();
    PlayState shown = play ? *play : PlayState{};
    for (const auto& [name, member] : PlayMembers(shown)) dump[name] = member.read();
    dump[std::string(kThreeStarGames)] = settings.Get(setting::totalGamesWithThreeStars);
    return dump;
}

bool SetGamePlayMember(SessionParts& session, PlayState* play, std::string_view member,
                       std::string_view value, std::string& error) {
    if (member == kThreeStarGames) {
        error = std::string(kThreeStarGames) + " is the stored count: set it with pref";
        return false;
    }
    PlayState none;
    const bool ofPlay = IsMemberOf(PlayMembers(none), member);
    if (ofPlay && !play) {
        error = "no game screen holds " + std::string(member);
        return false;
    }
    return SetFrom(ofPlay ? PlayMembers(*play) : Members(session), member, value, error);
}

}  // namespace jw
