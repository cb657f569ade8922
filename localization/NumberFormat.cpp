/*
 * Writes whole numbers, one-decimal numbers and progress texts in the style of a culture. The
 * formatting functions get their marks from NumberSymbolsFor, which starts from the English
 * symbols and overrides them with the closest table entry. Digits are made with std::to_string,
 * and marks are added as strings, because a separator such as the no-break space takes more than
 * one byte.
 */
#include "localization/NumberFormat.h"

#include <array>
#include <cmath>

namespace jw {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";

struct CultureSymbols {
    std::string_view culture;  // a language ("de") or a language and region ("pt-BR"); the longer one wins
    std::string_view decimalMark;
    std::string_view groupSeparator;
};

// The cultures of the game's languages. Arabic, Hebrew, Thai and the CJK languages write numbers as English
// does, with Western digits.
constexpr std::array<CultureSymbols, 19> kCultures{{
    {"de", ",", "."},           {"es", ",", "."},           {"fr", ",", kNoBreakSpace},
    {"hu", ",", kNoBreakSpace}, {"id", ",", "."},           {"it", ",", "."},
    {"nl", ",", "."},           {"nb", ",", kNoBreakSpace}, {"no", ",", kNoBreakSpace},
    {"pl", ",", kNoBreakSpace}, {"pt", ",", kNoBreakSpace}, {"pt-BR", ",", "."},
    {"ru", ",", kNoBreakSpace}, {"sv", ",", kNoBreakSpace}, {"tr", ",", "."},
    {"vi", ",", "."},           {"de-CH", ".", "\u2019"},   {"fr-CH", ".", "\u2019"},
    {"it-CH", ".", "\u2019"},
}};

// Both "pt_BR" and "pt-BR" then match the table, which uses hyphens.
std::string NormalizedCulture(std::string_view cultureName) {
    std::string culture(cultureName);
    for (char& c : culture)
        if (c == '_') c = '-';
    return culture;
}

// Works from the right; the last group size repeats. With sizes 3 and 2, 1234567 gives 567, then
// 34, then 12: 12,34,567. A separator is added only when another digit follows, so none ends up in
// front.
std::string Grouped(std::string digits, const NumberSymbols& symbols) {
    std::string out;
    size_t group = 0;
    int inGroup = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        const int size = symbols.groupSizes[std::min(group, symbols.groupSizes.size() - 1)];
        if (inGroup == size) {
            out.insert(0, symbols.groupSeparator);
            inGroup = 0;
            ++group;
        }
        out.insert(out.begin(), digits[i]);
        ++inGroup;
    }
    return out;
}

}  // namespace

// The longest fitting entry wins wherever it stands in the table: "pt-BR" fits "pt" and then the
// longer "pt-BR", while "de-AT" fits only "de". Hindi has no entry, so it changes the group sizes
// and keeps the English marks.
NumberSymbols NumberSymbolsFor(std::string_view cultureName) {
    const std::string culture = NormalizedCulture(cultureName);
    const std::string language = culture.substr(0, culture.find('-'));
    NumberSymbols symbols;
    if (language == "hi") symbols.groupSizes = {3, 2};
    size_t matched = 0;
    for (const CultureSymbols& entry : kCultures) {
        const bool fits = entry.culture == language ||
                          culture.starts_with(std::string(entry.culture) + "-") || entry.culture == culture;
        if (fits && entry.culture.size() > matched) {
            symbols.decimalMark = entry.decimalMark;
            symbols.groupSeparator = entry.groupSeparator;
            matched = entry.culture.size();
        }
    }
    return symbols;
}

std::string FormatGrouped(int64_t value, std::string_view cultureName) {
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text = Grouped(std::to_string(magnitude), NumberSymbolsFor(cultureName));
    return value < 0 ? "-" + text : text;
}

std::string FormatOneDecimal(double value, std::string_view cultureName) {
    const NumberSymbols symbols = NumberSymbolsFor(cultureName);
    // The sign is taken from the rounded tenths, so -0.04 becomes 0 tenths and shows as 0.0
    // without a minus.
    const long long tenths = std::llround(value * 10);
    const unsigned long long magnitude =
        tenths < 0 ? 0ULL - static_cast<unsigned long long>(tenths) : static_cast<unsigned long long>(tenths);
    std::string text = std::to_string(magnitude / 10) + symbols.decimalMark + std::to_string(magnitude % 10);
    return tenths < 0 ? "-" + text : text;
}

// Points without a star still get the long form: 0 stars and 50 points are "0.0% / 50" in English.
// With no possible stars the share is 0, which avoids a division by zero.
std::string ProgressText(int64_t stars, int64_t possibleStars, int64_t points, std::string_view cultureName) {
    if (stars == 0 && points == 0) return "0% / 0";
    // Whole tenths, so the truncation is exact: 400 of 1260 stars are 317.46 tenths, shown as 31.7.
    const int64_t tenths = possibleStars > 0 ? stars * 1000 / possibleStars : 0;
    const NumberSymbols symbols = NumberSymbolsFor(cultureName);
    return std::to_string(tenths / 10) + symbols.decimalMark + std::to_string(tenths % 10) + "% / " +
           FormatGrouped(points, cultureName);
}

}  // namespace jw
