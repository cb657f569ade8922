/*
 * Builds the list of tile names in a fixed order and rewrites it for speed play, where fewer faces
 * make pairs easier to find. The rewrite picks its rules by style, runs them over every name, and
 * replaces a name that fits by a copy of another name in the same list. Because the list is
 * changed in place, later lookups see the earlier replacements, and the order of rules and tiles
 * decides which tile serves as the source.
 */
#include "board/TileSet.h"

#include <array>
#include <span>
#include <utility>

namespace jw {

namespace {

// The faces with four copies, in the order their first pairs appear: the groups take turns so that even a
// small board mixes suits, dragons and winds.
constexpr std::array<std::string_view, 34> kFourCopyKinds = {
    "bamboo_1",    "circle_1",     "character_1", "dragon_red",  "wind_east",  "bamboo_2",    "circle_2",
    "character_2", "dragon_green", "wind_north",  "bamboo_3",    "circle_3",   "character_3", "dragon_white",
    "wind_west",   "bamboo_4",     "circle_4",    "character_4", "wind_south", "bamboo_5",    "circle_5",
    "character_5", "bamboo_6",     "circle_6",    "character_6", "bamboo_7",   "circle_7",    "character_7",
    "bamboo_8",    "circle_8",     "character_8", "bamboo_9",    "circle_9",   "character_9"};

// Both become red dragons in speed play, so they can pair anywhere.
constexpr std::array<std::string_view, 2> kMiddleFlowers = {"flower_chrysanthemum", "flower_plum"};

// Speed play turns these into one green dragon, one white dragon and one of each wind: the six faces left
// with an odd count. They pair among themselves in normal play and close the set.
constexpr std::array<std::string_view, 6> kClosingTiles = {"flower_bambou", "flower_orchid", "season_autumn",
                                                           "season_spring", "season_summer", "season_winter"};

using Rule = std::pair<std::string_view, std::string_view>;

// Used by both styles. No dragon or wind is itself replaced, so a tile that becomes one is
// settled.
constexpr std::array<Rule, 9> kHonourRules = {{{"flower_bamboo", "dragon_green"},
                                               {"flower_bambou", "dragon_green"},
                                               {"flower_chrysanthemum", "dragon_red"},
                                               {"flower_orchid", "dragon_white"},
                                               {"flower_plum", "dragon_red"},
                                               {"season_autumn", "wind_east"},
                                               {"season_spring", "wind_north"},
                                               {"season_summer", "wind_south"},
                                               {"season_winter", "wind_west"}}};

// Folds 4 to 9 onto 1 to 3 in steps of three, so each face left has 12 copies instead of 4. No
// face on the right also stands on the left, so a single pass is enough.
constexpr std::array<Rule, 6> kBambooRules = {{{"bamboo_4", "bamboo_1"},
                                               {"bamboo_5", "bamboo_2"},
                                               {"bamboo_6", "bamboo_3"},
                                               {"bamboo_7", "bamboo_1"},
                                               {"bamboo_8", "bamboo_2"},
                                               {"bamboo_9", "bamboo_3"}}};

constexpr std::array<Rule, 6> kCircleRules = {{{"circle_4", "circle_1"},
                                               {"circle_5", "circle_2"},
                                               {"circle_6", "circle_3"},
                                               {"circle_7", "circle_1"},
                                               {"circle_8", "circle_2"},
                                               {"circle_9", "circle_3"}}};

// Left out for barnyard, which needs all nine character faces as targets for its bamboo tiles.
constexpr std::array<Rule, 6> kCharacterRules = {{{"character_4", "character_1"},
                                                  {"character_5", "character_2"},
                                                  {"character_6", "character_3"},
                                                  {"character_7", "character_1"},
                                                  {"character_8", "character_2"},
                                                  {"character_9", "character_3"}}};

// Each bamboo tile takes the character of the same number, which gives every character face 8
// copies. Adding the character rules after these would fold the new characters down to three faces
// as well.
constexpr std::array<Rule, 9> kBarnyardBambooRules = {{{"bamboo_1", "character_1"},
                                                       {"bamboo_2", "character_2"},
                                                       {"bamboo_3", "character_3"},
                                                       {"bamboo_4", "character_4"},
                                                       {"bamboo_5", "character_5"},
                                                       {"bamboo_6", "character_6"},
                                                       {"bamboo_7", "character_7"},
                                                       {"bamboo_8", "character_8"},
                                                       {"bamboo_9", "character_9"}}};

std::vector<Rule> RulesOf(Styles style) {
    std::vector<Rule> rules;
    auto append = [&rules](const auto& list) { rules.insert(rules.end(), list.begin(), list.end()); };
    if (style == Styles::barnyard) {
        append(kBarnyardBambooRules);
        append(kCircleRules);
    } else {
        append(kBambooRules);
        append(kCircleRules);
        append(kCharacterRules);
    }
    append(kHonourRules);
    return rules;
}

// Puts the two copies of a face next to each other. With the flowers and seasons placed in
// matching twos as well, a standard list cut at any even length still holds only whole pairs.
void AppendPairs(std::vector<std::string>& names, const char* firstSuffix, const char* secondSuffix) {
    for (std::string_view kind : kFourCopyKinds) {
        names.push_back(std::string(kind) + firstSuffix);
        names.push_back(std::string(kind) + secondSuffix);
    }
}

// The suffix has two characters, as KindOfName expects, and one number is enough because each of
// these faces occurs once.
void AppendSingles(std::vector<std::string>& names, std::span<const std::string_view> kinds) {
    for (std::string_view kind : kinds) names.push_back(std::string(kind) + "_1");
}

}  // namespace

// The order is 68 paired names, 2 flowers, 68 paired names and 6 closing tiles, 144 in all. The
// second round uses other suffixes, so no two names are equal.
TileSet TileSet::Standard() {
    std::vector<std::string> names;
    names.reserve(totaltiles);
    AppendPairs(names, "_1", "_2");
    AppendSingles(names, kMiddleFlowers);
    AppendPairs(names, "_3", "_4");
    AppendSingles(names, kClosingTiles);
    return TileSet(std::move(names));
}

// Copies the whole name of the first tile that contains the text, suffix included, so names stop
// being unique: in a standard set, "bamboo_4_1" becomes "bamboo_1_1", taken from tile 0. Without a
// source the list stays as it was and the result is empty. `index` must be a valid place in the
// list.
std::optional<int> TileSet::ChangeTile(int index, std::string_view strTileName) {
    for (int source = 0; source < Size(); ++source) {
        if (names_[source].find(strTileName) != std::string::npos) {
            names_[index] = names_[source];
            return source;
        }
    }
    return std::nullopt;
}

// Returns the changes in the order they were made, and they must be read in that order, since a
// source may itself have been changed before. In barnyard, tile 0 takes its name from tile 4, and
// tile 1 then finds the same character at tile 0, giving {0, 4} and {1, 0}. With the lists above,
// a second call in the same style finds nothing left to change in a standard set.
std::vector<TileSet::ChangedTile> TileSet::SetupTrialsScene(Styles style) {
    std::vector<ChangedTile> changed;
    const std::vector<Rule> rules = RulesOf(style);
    for (int index = 0; index < Size(); ++index) {
        // Each rule sees the name left by the rules before it.
        for (const auto& [from, to] : rules) {
            if (names_[index].find(from) == std::string::npos) continue;
            if (std::optional<int> source = ChangeTile(index, to)) changed.push_back({index, *source});
        }
    }
    return changed;
}

}  // namespace jw
