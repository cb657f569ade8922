/*
 * Checks the standard set of 144 tile names and the changes speed play makes to it. The order of
 * the names matters as much as their content, so most checks look at a prefix, meaning the first
 * tiles of the set. Two helpers count tiles by class rather than by face, because any two flowers
 * or any two seasons match.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/TileKind.h"
#include "board/TileSet.h"

namespace jw {
namespace {

// The prefix must not exceed the set's size, as the names are indexed without a check.
std::map<int, int> ClassCounts(const TileSet& set, int prefix) {
    std::map<int, int> counts;
    for (int i = 0; i < prefix; ++i) ++counts[TileNumberOfKind(KindOfName(set.Names()[i]))];
    return counts;
}

// A prefix can be paired off completely only if this is 0, since an odd class leaves one tile
// without a partner.
int OddClasses(const TileSet& set, int prefix) {
    int odd = 0;
    for (const auto& [number, count] : ClassCounts(set, prefix)) odd += count % 2;
    return odd;
}

TEST(TileSet, FullSetHoldsEveryFaceWithUniqueNames) {
    TileSet set = TileSet::Standard();
    ASSERT_EQ(set.Size(), TileSet::totaltiles);
    std::set<std::string> names(set.Names().begin(), set.Names().end());
    EXPECT_EQ(names.size(), 144u);
    std::map<std::string_view, int> copies;
    for (const std::string& name : set.Names()) ++copies[KindOfName(name)];
    for (std::string_view kind : kTileKinds) {
        bool bonus = kind.starts_with("flower") || kind.starts_with("season");
        // The sum works out as 34 faces * 4 + 8 bonus faces = 144.
        EXPECT_EQ(copies[kind], bonus ? 1 : 4) << kind;
    }
}

TEST(TileSet, EveryEvenPrefixCanBeCleared) {
    const struct {
        const char* name;
        std::optional<Styles> speedPlay;
        int lastClearablePrefix;
    } cases[] = {
        {"normal play", std::nullopt, 144},
        {"speed play, classic", Styles::classic, 138},
        {"speed play, remastered", Styles::remastered, 138},
        {"speed play, barnyard", Styles::barnyard, 138},
    };
    for (const auto& c : cases) {
        TileSet set = TileSet::Standard();
        if (c.speedPlay) {
            set.SetupTrialsScene(*c.speedPlay);
        }
        // Steps by two because an odd number of tiles always leaves one over.
        for (int prefix = 2; prefix <= c.lastClearablePrefix; prefix += 2) {
            ASSERT_EQ(OddClasses(set, prefix), 0) << c.name << ", first " << prefix << " tiles";
        }
        if (c.speedPlay) {
            // At 138 no class is odd, so six odd classes at 144 mean that the last six tiles
            // belong to six different classes.
            EXPECT_EQ(OddClasses(set, 144), 6) << c.name;
        }
    }
}

TEST(TileSet, SmallLayoutsShowManyFaces) {
    TileSet set = TileSet::Standard();
    std::set<std::string_view> faces;
    for (int i = 0; i < 36; ++i) faces.insert(KindOfName(set.Names()[i]));
    // 36 tiles with 18 faces average two of each face, instead of nine faces with four copies.
    EXPECT_EQ(faces.size(), 18u);
    std::set<std::string_view> groups;
    // Four letters are enough to tell the seven groups apart, such as "char" and "circ".
    for (int i = 0; i < 10; ++i) groups.insert(KindOfName(set.Names()[i]).substr(0, 4));
    EXPECT_EQ(groups.size(), 5u);
}

TEST(TileSet, SpeedPlayFacesOfClassicAndBarnyard) {
    const struct {
        Styles style;
        const char* kind;
        const char* becomes;
    } cases[] = {
        {Styles::classic, "bamboo_7", "bamboo_1"},
        {Styles::classic, "flower_plum", "dragon_red"},
        {Styles::classic, "flower_chrysanthemum", "dragon_red"},
        {Styles::classic, "character_9", "character_3"},
        {Styles::classic, "season_winter", "wind_west"},
        {Styles::barnyard, "bamboo_7", "character_7"},
        {Styles::barnyard, "character_9", "character_9"},
        {Styles::barnyard, "circle_5", "circle_2"},
        {Styles::remastered, "flower_bambou", "dragon_green"},
    };
    for (const auto& c : cases) {
        TileSet set = TileSet::Standard();
        // The index is found before the change, because afterwards the tile may no longer carry
        // this kind. The search has no end check, so each kind in the table must exist in the set.
        int index = 0;
        while (KindOfName(set.Names()[index]) != c.kind) ++index;
        auto changed = set.SetupTrialsScene(c.style);
        EXPECT_EQ(KindOfName(set.Names()[index]), c.becomes) << c.kind;
        bool reported = std::any_of(changed.begin(), changed.end(), [&](const TileSet::ChangedTile& t) {
            // The tile that supplies the picture must itself show the new face once the changes
            // are done.
            return t.index == index && KindOfName(set.Names()[t.pictureFrom]) == c.becomes;
        });
        // A tile that keeps its face, such as character_9 in barnyard, must not be reported. The
        // string_view makes this compare text and not pointers.
        EXPECT_EQ(reported, std::string_view(c.kind) != c.becomes) << c.kind;
    }
}

TEST(TileSet, ChangeTileWithoutSourceChangesNothing) {
    TileSet set = TileSet::Standard();
    // No tile carries this kind, so there is no picture to take and the name must stay as it was.
    EXPECT_FALSE(set.ChangeTile(0, "unicorn"));
    EXPECT_EQ(set.Names()[0], "bamboo_1_1");
}

}  // namespace
}  // namespace jw
