#pragma once

#include <optional>
#include <string_view>

namespace jw {

// One weekly-tournament puzzle's place among the chapter levels.
class LevelTournament {
  public:
    LevelTournament(int chapter, int level) : chapter_(chapter), level_(level) {}
    int Chapter() const { return chapter_; }
    int Level() const { return level_; }
    friend bool operator==(const LevelTournament&, const LevelTournament&) = default;

  private:
    int chapter_;
    int level_;
};

// Tournament puzzle `nLevel` (counted from 0) of the comma-separated puzzle list `titleData`, whose items
// count through all levels: 1 to 315 are chapter 1, ..., 1890 is chapter 6, level 315. Nothing when the list
// has no such item or the item is not a number from 1 to 1890.
std::optional<LevelTournament> getPuzzleTournament(std::string_view titleData, int nLevel);

}  // namespace jw
