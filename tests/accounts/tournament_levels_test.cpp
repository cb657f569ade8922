/*
 * Checks which weekly list follows a cleared tournament puzzle, and which look the game takes on
 * with it.
 */
#include <gtest/gtest.h>

#include "online/TournamentLevels.h"

namespace jw {
namespace {

TEST(TournamentLevels, AClearedPuzzleLeadsToItsLooksWeeklyListAndTakesOnlyTheLooksThatHaveOne) {
    struct Case {
        GameTypes type;
        WeeklyLevelsWay way;
    };
    // An empty second value means that no look is taken: remastered and armahjong go to the
    // classic list without switching to classic.
    const Case cases[] = {
        {GameTypes::classic, {"ClassicWeeklyLevelsScene", GameTypes::classic}},
        {GameTypes::barnyard, {"BarnyardWeeklyLevelsScene", GameTypes::barnyard}},
        {GameTypes::remastered, {"ClassicWeeklyLevelsScene", std::nullopt}},
        {GameTypes::armahjong, {"ClassicWeeklyLevelsScene", std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(WeeklyLevelsAfterPuzzle(c.type), c.way) << NameOf(c.type);
}

}  // namespace
}  // namespace jw
