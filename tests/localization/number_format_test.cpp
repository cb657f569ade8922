/*
 * Runs tables of cultures through FormatGrouped, FormatOneDecimal and ProgressText and compares
 * the resulting strings. The first test fixes the group marks, decimal marks and rounding; the
 * second fixes how ProgressText joins a share and a point count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "localization/NumberFormat.h"

namespace jw {
namespace {

TEST(NumberFormat, EachCultureWritesItsOwnMarks) {
    struct Case {
        const char* culture;
        int64_t points;
        const char* grouped;
        double percent;
        const char* oneDecimal;
    };
    // 2.25 and -0.25 are exact in binary, so they are true ties: 2,3 and -0,3 demand rounding away
    // from zero, where half-to-even would give 2,2 and -0,2.
    const Case cases[] = {
        {"en-US", 1234567, "1,234,567", 31.7, "31.7"},
        {"de-DE", 1234567, "1.234.567", 31.7, "31,7"},
        {"fr-FR", 12345, "12\u00a0345", 0.5, "0,5"},
        {"ru_RU", 6000, "6\u00a0000", 100, "100,0"},
        {"pt-PT", 1000, "1\u00a0000", 2.25, "2,3"},
        {"pt-BR", 1000, "1.000", 2.25, "2,3"},
        {"de-CH", 1000, "1\u2019000", 12.5, "12.5"},
        {"hi-IN", 1234567, "12,34,567", 7.04, "7.0"},
        {"ja-JP", 1234, "1,234", 99.95, "100.0"},
        {"ar-SA", 1234, "1,234", 31.7, "31.7"},
        {"xx", 999, "999", 0, "0.0"},
        {"sv-SE", 0, "0", 1234.5, "1234,5"},
        {"tr-TR", -4500, "-4.500", -0.25, "-0,3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGrouped(c.points, c.culture), c.grouped) << c.culture;
        EXPECT_EQ(FormatOneDecimal(c.percent, c.culture), c.oneDecimal) << c.culture;
    }
    // The magnitude of this value is one more than int64_t can hold, so negating it before
    // formatting would overflow.
    EXPECT_EQ(FormatGrouped(std::numeric_limits<int64_t>::min(), "en-US"), "-9,223,372,036,854,775,808");
}

TEST(NumberFormat, ProgressTextTruncatesTheShareOfStars) {
    struct Case {
        int64_t stars;
        int64_t possible;
        int64_t points;
        const char* culture;
        const char* text;
    };
    // 7559 of 7560 is about 99.987 percent, which rounding would show as 100,0 with a star still
    // missing. Zero stars lose the decimal only when the points are zero too.
    const Case cases[] = {
        {0, 1260, 0, "de-DE", "0% / 0"},
        {400, 1260, 535000, "en-US", "31.7% / 535,000"},
        {400, 1260, 535000, "de-DE", "31,7% / 535.000"},
        {7559, 7560, 11340000, "fr-FR", "99,9% / 11\u00a0340\u00a0000"},
        {7560, 7560, 11340000, "en-US", "100.0% / 11,340,000"},
        {0, 84, 5990, "en-US", "0.0% / 5,990"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressText(c.stars, c.possible, c.points, c.culture), c.text)
            << c.stars << " " << c.culture;
}

}  // namespace
}  // namespace jw
