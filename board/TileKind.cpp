/*
 * Sorts tile names into match classes purely by the text they contain. A name loses its copy
 * suffix first, and the kind that is left is then numbered or compared with another.
 */
#include "board/TileKind.h"

namespace jw {

namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

int LastDigit(std::string_view kind) {
    if (kind.empty()) return 0;
    char last = kind.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace

// For example, "bamboo_1_3" gives "bamboo_1".
std::string_view KindOfName(std::string_view objectName) {
    if (objectName.size() < 2) return {};
    return objectName.substr(0, objectName.size() - 2);
}

// "dragon_green" gets 30 from the general test and then 32 from its own, so the general test must
// come first; "wind_east" has no test of its own and stays 50.
int TileNumberOfKind(std::string_view kind) {
    // Each later test overrides an earlier hit; "flower_bambou" is spelled so that it is not a bamboo.
    int number = 0;
    if (Has(kind, "bamboo")) number = LastDigit(kind);
    if (Has(kind, "character")) number = 10 + LastDigit(kind);
    if (Has(kind, "circle")) number = 20 + LastDigit(kind);
    if (Has(kind, "dragon")) number = 30;
    if (kind == "dragon_red") number = 31;
    if (kind == "dragon_green") number = 32;
    if (kind == "dragon_white") number = 33;
    if (Has(kind, "flower")) number = 40;
    if (Has(kind, "season")) number = 41;
    if (Has(kind, "wind")) number = 50;
    if (kind == "wind_north") number = 51;
    if (kind == "wind_west") number = 52;
    if (kind == "wind_south") number = 53;
    return number;
}

bool KindsMatch(std::string_view firstKind, std::string_view secondKind) {
    if (firstKind == secondKind) return true;
    if (Has(firstKind, "season") && Has(secondKind, "season")) return true;
    return Has(firstKind, "flower") && Has(secondKind, "flower");
}

}  // namespace jw
