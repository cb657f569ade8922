#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// How a culture writes numbers: its decimal mark, its group separator and the sizes of the groups from the
// right (3 then 3 ... for most; 3 then 2 ... for Hindi, which writes 12,34,567).
struct NumberSymbols {
    std::string decimalMark = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};
};

// The symbols of a culture name such as "de-DE", "pt-BR" or "fr"; English ones for a culture the table
// does not know.
NumberSymbols NumberSymbolsFor(std::string_view cultureName);

// A whole number with group separators ("#,##0"): 12345 is "12,345" in English and "12.345" in German.
std::string FormatGrouped(int64_t value, std::string_view cultureName);

// A number with one decimal, rounded half away from zero, without group separators ("0.0"): 31.7 is "31,7"
// in French.
std::string FormatOneDecimal(double value, std::string_view cultureName);

// The progress text of a chapter or of the whole game: "0% / 0" with no star and no point, else the share of
// the stars won, truncated to tenths of a per cent, then the points: 400 of 1260 stars and 12345 points are
// "31.7% / 12,345" in English and "31,7% / 12.345" in German.
std::string ProgressText(int64_t stars, int64_t possibleStars, int64_t points, std::string_view cultureName);

}  // namespace jw
