/*
 * Names a state of play from a table indexed by the enum's number, so the table must keep the
 * enum's order.
 */
#include "board/PlayState.h"

#include <array>

namespace jw {

std::string_view NameOf(States value) {
    static constexpr std::array<std::string_view, 9> names{
        "mainmenu",      "positioning",      "starting",     "playing",   "paused",
        "repositioning", "showinstructions", "levelcleared", "helpscreen"};
    const int index = static_cast<int>(value);
    if (index < 0 || index >= static_cast<int>(names.size())) return "unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace jw
