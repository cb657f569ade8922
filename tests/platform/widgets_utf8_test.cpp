/*
 * Checks that counting, cutting, dropping and decoding agree on where a character ends, in valid
 * and in broken UTF-8, and that decoded text encodes back to the same bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Utf8.h"

namespace jw {
namespace {

TEST(Utf8, CountsCutsAndDropsWholeCharactersEvenInBrokenText) {
    struct Case {
        const char* name;
        std::string text;
        size_t length;
        std::string withoutLast;
        std::string firstTwo;
    };
    // A stray continuation byte counts as one character, and so does a whole cut-off sequence:
    // "a\xE7\x82" has length 2, and dropping the last character removes both broken bytes.
    const std::vector<Case> cases{
        {"ascii", "abc", 3, "ab", "ab"},
        {"two-byte", "aé", 2, "a", "aé"},
        {"three-byte", "点数", 2, "点", "点数"},
        {"four-byte", "x😀y", 3, "x😀", "x😀"},
        {"stray continuation byte", "a\xA9", 2, "a", "a\xA9"},
        {"cut-off sequence", "a\xE7\x82", 2, "a", "a\xE7\x82"},
        {"empty", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Length(c.text), c.length);
        std::string dropped = c.text;
        DropLastCharacter(dropped);
        EXPECT_EQ(dropped, c.withoutLast);
        EXPECT_EQ(DecodeUtf8(c.text).size(), c.length);
        EXPECT_EQ(std::string(Utf8Prefix(c.text, 2)), c.firstTwo);
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    std::string text = "Mahjong 麻将 마작 😀";
    std::string again;
    for (char32_t c : DecodeUtf8(text)) AppendUtf8(again, c);
    EXPECT_EQ(again, text);
    // A broken byte decodes to the replacement character, so only valid text survives the round
    // trip unchanged.
    EXPECT_EQ(DecodeUtf8("\xFF")[0], U'\uFFFD');
}

}  // namespace
}  // namespace jw
