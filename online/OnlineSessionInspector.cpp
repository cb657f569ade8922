/*
 * Lists the session's fields by name for the headless driver, each wrapped to suit its type:
 * numbers and flags go with a parser, the constant name patterns as fixed members.
 */
#include "online/OnlineSessionInspector.h"

namespace jw {

InspectedMembers OnlineSessionMembers(OnlineSession& session) {
    using S = OnlineSession;
    // The names are literals kept apart from the fields, so a field added to or renamed in
    // OnlineSession needs its entry changed here by hand. The version numbers read -1 until a
    // lookup has filled them in.
    return {
        {"leaderboardType", Enumerated<LeaderboardType, 9>(session.leaderboardType)},
        {"CloudPlayerId", TextMember(session.CloudPlayerId)},
        {"CloudDisplayName", TextMember(session.CloudDisplayName)},
        {"PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT", Plain(session.PRIOR_WEEKLY_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT",
         Plain(session.CURRENT_WEEKLY_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_CLOUD_TOURNAMENT", Plain(session.CURRENT_CLOUD_TOURNAMENT, ParseInt)},
        {"CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT",
         Plain(session.CURRENT_MAHJONG_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT",
         Plain(session.CURRENT_CHAPTER_LEADERBOARD_TOURNAMENT, ParseInt)},
        {"WEEKLY_LEADERBOARD_TOURNAMENT", FixedMember(S::WEEKLY_LEADERBOARD_TOURNAMENT)},
        {"MAHJONG_LEADERBOARD_TOURNAMENT", FixedMember(S::MAHJONG_LEADERBOARD_TOURNAMENT)},
        {"CHAPTER_LEADERBOARD_TOURNAMENT", FixedMember(S::CHAPTER_LEADERBOARD_TOURNAMENT)},
        {"CURRENT_KEY_TOURNAMENT", FixedMember(S::CURRENT_KEY_TOURNAMENT)},
        {"IsCloudLogged", Plain(session.IsCloudLogged, ParseBool)},
        {"IsRequestingLeaderBoard", Plain(session.IsRequestingLeaderBoard, ParseBool)},
    };
}

}  // namespace jw
