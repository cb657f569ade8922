/*
 * Turns texts of the screen data into enum values by comparing them with NameOf of each candidate,
 * leaving the field unchanged and filling the error when none matches.
 */
#include "screens/layout/ComponentKinds.h"

namespace jw::layout_detail {

bool BindStyle(Styles& field, const nlohmann::ordered_json& value, std::string& error) {
    for (Styles style : {Styles::remastered, Styles::classic, Styles::barnyard}) {
        if (value.is_string() && value.get<std::string>() == NameOf(style)) {
            field = style;
            return true;
        }
    }
    error = "needs a style: remastered, classic or barnyard";
    return false;
}

bool BindLeaderboardType(LeaderboardType& field, const nlohmann::ordered_json& value, std::string& error) {
    // Walks the underlying values from 0, so the members must be contiguous and chapter6tournament
    // the last; one added after it would be rejected.
    for (int member = 0; member <= static_cast<int>(LeaderboardType::chapter6tournament); ++member) {
        const auto board = static_cast<LeaderboardType>(member);
        if (value.is_string() && value.get<std::string>() == NameOf(board)) {
            field = board;
            return true;
        }
    }
    error = "needs a leaderboard: jadewell, weeklytournament, priorweeklytournament or chapterNtournament";
    return false;
}

}  // namespace jw::layout_detail
