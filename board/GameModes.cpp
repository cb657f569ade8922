/*
 * Turns enumeration values into names by using the number as an index into a fixed table, so each
 * table's order has to follow the enumerators' numbers.
 */
#include "board/GameModes.h"

#include <array>

namespace jw {

namespace {

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
    // Checked while still signed: a negative index cast to size_t would become huge.
    if (index < 0 || index >= static_cast<int>(N)) return "unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace

std::string_view NameOf(GameModes value) {
    static constexpr std::array<std::string_view, 2> names{"normal", "weeklytournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(LeaderboardType value) {
    static constexpr std::array<std::string_view, 9> names{
        "jadewell",           "weeklytournament",   "priorweeklytournament",
        "chapter1tournament", "chapter2tournament", "chapter3tournament",
        "chapter4tournament", "chapter5tournament", "chapter6tournament"};
    return NameAt(names, static_cast<int>(value));
}

std::string_view NameOf(DisplayScores value) {
    // The enumeration starts at 1, so slot 0 is a filler and Points = 3 finds the fourth entry.
    static constexpr std::array<std::string_view, 4> names{"unknown", "TimeAndPoints", "Time", "Points"};
    return NameAt(names, static_cast<int>(value));
}

}  // namespace jw
