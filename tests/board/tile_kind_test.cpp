/*
 * Checks how a tile name is cut to its kind, how kinds map to class numbers, and that two kinds
 * match exactly when their numbers are equal.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/TileKind.h"

namespace jw {
namespace {

TEST(TileKind, KindIsNameWithoutLastTwoCharacters) {
    EXPECT_EQ(KindOfName("bamboo_1_a"), "bamboo_1");
    // The cut goes by length and not by underscore; a name shorter than two characters gives an
    // empty kind.
    EXPECT_EQ(KindOfName("season_winter01"), "season_winter");
    EXPECT_EQ(KindOfName("x"), "");
}

TEST(TileKind, NumbersFollowTheOrderedTests) {
    // Suits add their digit to 0, 10 or 20, so circle_5 is 25. Flowers share 40 and seasons share
    // 41, whereas each dragon and wind has its own number.
    const struct {
        const char* kind;
        int number;
    } cases[] = {
        {"bamboo_1", 1},       {"bamboo_9", 9},     {"character_1", 11},   {"character_9", 19},
        {"circle_5", 25},      {"dragon_red", 31},  {"dragon_green", 32},  {"dragon_white", 33},
        {"flower_bambou", 40}, {"flower_plum", 40}, {"season_autumn", 41}, {"season_winter", 41},
        {"wind_east", 50},     {"wind_north", 51},  {"wind_west", 52},     {"wind_south", 53},
    };
    for (const auto& c : cases) EXPECT_EQ(TileNumberOfKind(c.kind), c.number) << c.kind;
}

TEST(TileKind, FortyTwoKindsMakeThirtySixClasses) {
    std::set<int> classes;
    for (std::string_view kind : kTileKinds) classes.insert(TileNumberOfKind(kind));
    // Four flowers and four seasons fold into one class each: 42 - 3 - 3 = 36.
    EXPECT_EQ(classes.size(), 36u);
    EXPECT_EQ(classes.count(0), 0u);
}

TEST(TileKind, MatchRuleAgreesWithNumbers) {
    const struct {
        const char* first;
        const char* second;
        bool matches;
    } cases[] = {
        {"flower_plum", "flower_orchid", true},  {"season_spring", "season_winter", true},
        {"bamboo_1", "character_1", false},      {"flower_bambou", "bamboo_1", false},
        {"flower_plum", "season_spring", false}, {"dragon_red", "dragon_red", true},
        {"wind_east", "wind_west", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindsMatch(c.first, c.second), c.matches) << c.first << " " << c.second;
        // Tests the same pairs through the numbers, so the two forms of the rule cannot drift
        // apart.
        EXPECT_EQ(TileNumberOfKind(c.first) == TileNumberOfKind(c.second), c.matches) << c.first;
    }
}

}  // namespace
}  // namespace jw
