#pragma once

#include <string>
#include <utility>

namespace jw {

// One leaderboard row as the leaderboard screen shows it.
class LeaderBoardEntry {
  public:
    LeaderBoardEntry() = default;
    LeaderBoardEntry(int position, std::string displayName, int points, std::string cloudId)
        : Position(position),
          DisplayName(std::move(displayName)),
          Points(points),
          CloudId(std::move(cloudId)) {}

    int Position = 0;  // rank from 1
    std::string DisplayName;
    int Points = 0;
    std::string CloudId;  // the service's player id

    friend bool operator==(const LeaderBoardEntry&, const LeaderBoardEntry&) = default;
};

}  // namespace jw
