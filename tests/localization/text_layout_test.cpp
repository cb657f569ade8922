#include <gtest/gtest.h>

#include "tests/TestFolders.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextDirection.h"
#include "platform/ui/Utf8.h"

namespace jw {
namespace {

// Keeps the run boundaries and their stored order, so a test can compare the sequence from left to
// right.
std::vector<std::string> RunTexts(const TextLine& line) {
    std::vector<std::string> texts;
    for (const TextRun& run : line.runs) texts.push_back(run.text);
    return texts;
}

// Drops the run boundaries, so a comparison shows only where the lines break.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string text;
        // Runs are in visual order; for these left-to-right texts that is the reading order.
        for (const TextRun& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

TEST(FontChain, EachCultureFindsItsFacesAndHanShapesFollowTheLanguage) {
    struct Case {
        const char* culture;
        const char* first;
    };
    // The script subtag in zh-Hant-HK leads to the traditional face, as zh-TW does, while zh with
    // neither script nor region gets the simplified one.
    const Case cases[] = {{"en-US", "NotoSans-Regular.ttf"},           {"ar-SA", "NotoSans-Regular.ttf"},
                          {"ja-JP", "NotoSansCJKjp-Regular.otf"},      {"ko-KR", "NotoSansCJKkr-Regular.otf"},
                          {"zh-CN", "NotoSansCJKsc-Regular.otf"},      {"zh-TW", "NotoSansCJKtc-Regular.otf"},
                          {"zh-Hant-HK", "NotoSansCJKtc-Regular.otf"}, {"zh", "NotoSansCJKsc-Regular.otf"}};
    for (const Case& c : cases) {
        std::vector<std::string> chain = Fonts::ChainFor(c.culture);
        // Calling front() on an empty vector is undefined, so the test has to stop here instead of
        // carrying on.
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front(), c.first) << c.culture;
        // Every face is in every chain once, so a text of any script renders in any language.
        EXPECT_EQ(chain.size(), 9u) << c.culture;
        // A set drops duplicates, so equal sizes mean that no face is listed twice.
        EXPECT_EQ(std::set<std::string>(chain.begin(), chain.end()).size(), chain.size()) << c.culture;
    }
}

// Where data arrives after the start (the browser fetches a language's faces when it is chosen), a face that
// comes later takes its place in the chain: a text laid out without it is laid out again in it, and the face
// in use before keeps its number.
TEST(FontArrival, AFaceThatArrivesLaterSetsTheTextLaidOutWithoutIt) {
    namespace fs = std::filesystem;
    const fs::path folder = jw::testing::FreshTestFolder("font-arrival");
    const fs::path carried = fs::path(JADEWELL_GAME_BINARY).parent_path() / "data" / "Fonts";
    const auto bring = [&](const std::string& face) {
        for (const char* weight : {"-Regular.ttf", "-Bold.ttf"})
            fs::copy_file(carried / (face + weight), folder / "packs" / "Fonts" / (face + weight));
    };
    fs::create_directories(folder / "packs" / "Fonts");
    bring("NotoSans");
    EngineConfig config;
    config.dataDir = folder / "data";
    config.packDirs = {folder / "packs"};
    Engine engine(config);
    SetDataArrivalCheck([](std::string_view) { return false; });
    struct Restore {
        ~Restore() { SetDataArrivalCheck({}); }
    } restore;
    Fonts fonts(engine.packed());
    const auto family = [&](const TextRun& run) {
        TTF_Font* face = fonts.Face(run.face, 24, false);
        return std::string(face ? TTF_FontFaceFamilyName(face) : "none");
    };
    const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd";
    const auto runWith = [](const TextLayout& layout, const std::string& part) {
        for (const TextRun& run : layout.lines.at(0).runs)
            if (run.text.find(part) != std::string::npos) return run;
        ADD_FAILURE() << "no run holds " << part;
        return TextRun{};
    };

    const TextLayout before = fonts.LayOut("Play " + hebrew, 24, false, 0);
    ASSERT_EQ(before.lines.size(), 1u);
    EXPECT_EQ(family(runWith(before, "Play")), "Noto Sans");
    EXPECT_NE(family(runWith(before, hebrew)), "Noto Sans Hebrew");
    bring("NotoSansHebrew");
    // The chain is looked at again only once the page says data arrived.
    EXPECT_NE(family(runWith(fonts.LayOut("Play " + hebrew, 24, false, 0), hebrew)), "Noto Sans Hebrew");
    CountDataArrival();
    const TextLayout after = fonts.LayOut("Play " + hebrew, 24, false, 0);
    EXPECT_EQ(family(runWith(after, hebrew)), "Noto Sans Hebrew");
    EXPECT_EQ(runWith(after, "Play").face, runWith(before, "Play").face);
}

TEST(TextDirection, FirstStrongLetterDecides) {
    EXPECT_TRUE(ReadsRightToLeft("\u05e9\u05dc\u05d5\u05dd abc"));
    // Digits and spaces are not strong characters, so the leading 12 is passed over and the first
    // Arabic letter decides.
    EXPECT_TRUE(ReadsRightToLeft("12 \u0627\u0644\u0641\u0635\u0644"));
    EXPECT_FALSE(ReadsRightToLeft("abc \u05e9\u05dc\u05d5\u05dd"));
    // With no strong letter at all, as here and in the empty text, the answer is left-to-right.
    EXPECT_FALSE(ReadsRightToLeft("0:00"));
    EXPECT_FALSE(ReadsRightToLeft(""));
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fonts.available()) << "the carried fonts are not built"; }
    float WidthOf(const std::string& text) { return fonts.LayOut(text, 24, false, 0).size.x; }
    // Nothing packed: the fonts come from the build's generated data.
    PackedData nothingPacked;
    Fonts fonts{nothingPacked};
};

TEST_F(TextLayoutTest, RightToLeftRunsAreOrderedByTheBidirectionalAlgorithm) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> runsLeftToRight;
    };
    // The first strong letter sets the paragraph's direction, so in the first case the Latin word
    // ends up leftmost. Only the runs change places: the text inside each stays in logical order,
    // which is why the space after the Hebrew word is still at the end of its string.
    const Case cases[] = {
        {"Hebrew paragraph with a Latin word",
         "\u05e9\u05dc\u05d5\u05dd abc",
         {"abc", "\u05e9\u05dc\u05d5\u05dd "}},
        {"Latin paragraph with a Hebrew word",
         "abc \u05e9\u05dc\u05d5\u05dd",
         {"abc ", "\u05e9\u05dc\u05d5\u05dd"}},
        {"Arabic with a number keeps the digits in order",
         "\u0627\u0644\u0641\u0635\u0644 12",
         {"12", "\u0627\u0644\u0641\u0635\u0644 "}},
    };
    for (const Case& c : cases) {
        const TextLayout& layout = fonts.LayOut(c.text, 24, false, 0);
        ASSERT_EQ(layout.lines.size(), 1u) << c.what;
        const TextLine& line = layout.lines[0];
        EXPECT_EQ(RunTexts(line), c.runsLeftToRight) << c.what;
        // The list order alone would not show where runs are drawn; x has to grow strictly along
        // it as well.
        for (size_t i = 1; i < line.runs.size(); ++i) EXPECT_GT(line.runs[i].x, line.runs[i - 1].x) << c.what;
    }
}

TEST_F(TextLayoutTest, ArabicLettersAreJoinedByShaping) {
    // Joined, the middle forms of beh are far narrower than three letters standing alone.
    EXPECT_LT(WidthOf("\u0628\u0628\u0628"), 0.8f * 3 * WidthOf("\u0628"));
    // Devanagari ka with virama and ssa makes one conjunct, narrower than its parts side by side.
    EXPECT_LT(WidthOf("\u0915\u094d\u0937"), WidthOf("\u0915") + WidthOf("\u094d") + WidthOf("\u0937"));
}

TEST_F(TextLayoutTest, ThaiBreaksBetweenWordsAndCjkKeepsClosingMarksOnTheLine) {
    // "back to the chapters": the words klap, pai, thi, bot, without spaces.
    const std::string thai = "\u0e01\u0e25\u0e31\u0e1a\u0e44\u0e1b\u0e17\u0e35\u0e48\u0e1a\u0e17";
    // Measuring the first three words gives a limit that the fourth cannot fit into, whatever the
    // font's real widths are. The 1 added below is slack, so that the three words do not miss the
    // limit by a rounding difference.
    const float threeWords = WidthOf("\u0e01\u0e25\u0e31\u0e1a\u0e44\u0e1b\u0e17\u0e35\u0e48");
    EXPECT_EQ(
        LineTexts(fonts.LayOut(thai, 24, false, threeWords + 1)),
        (std::vector<std::string>{"\u0e01\u0e25\u0e31\u0e1a\u0e44\u0e1b\u0e17\u0e35\u0e48", "\u0e1a\u0e17"}));
    // Five kana fit a line, but the full stop after the fifth may not start the next one.
    const std::string kana = "\u3042\u3044\u3046\u3048\u304a\u3002\u304b\u304d";
    const float fiveKana = WidthOf("\u3042\u3044\u3046\u3048\u304a");
    // The sixth character is the full stop, so the break moves back by one and the fifth kana goes
    // down with it, giving two lines of four characters.
    EXPECT_EQ(LineTexts(fonts.LayOut(kana, 24, false, fiveKana + 1)),
              (std::vector<std::string>{"\u3042\u3044\u3046\u3048", "\u304a\u3002\u304b\u304d"}));
    // A word wider than the line breaks between whole characters: a Thai tone mark stays on its letter.
    const std::string word = "\u0e17\u0e35\u0e48\u0e17\u0e35\u0e48\u0e17\u0e35\u0e48";
    // A width of 1 is too narrow for any of these letters, so each line takes the least it can:
    // one consonant with its vowel sign and tone mark, three code points out of the nine.
    for (const std::string& line : LineTexts(fonts.LayOut(word, 24, false, 1)))
        EXPECT_EQ(line, "\u0e17\u0e35\u0e48");
}

TEST(TextWidget, TheDumpMarksATextWiderThanItsRectangle) {
    const auto root = jw::testing::FreshTestFolder("text-clipping");
    Engine engine(EngineConfig{root / "data", {root / "pack"}, 1, {320, 240}});
    SdlRenderer renderer(Vec2{320, 240}, engine.packed());
    engine.SetRenderer(&renderer);
    GameObject& canvas = engine.CreateObject("Canvas");
    // Without screen scaling the rectangles below keep their 120 by 40 size, so the outcome does
    // not depend on the canvas's scale.
    canvas.AddComponent<Canvas>().scaleWithScreen = false;
    auto addText = [&](const std::string& name, const std::string& text, bool wrap) -> Text& {
        GameObject& object = canvas.CreateChild(name);
        object.rect() = RectTransform::At({0, 0}, {0, 0}, {120, 40}, {0, 0});
        Text& widget = object.AddComponent<Text>();
        widget.text = text;
        widget.fontSize = 20;
        widget.wrap = wrap;
        return widget;
    };
    addText("Fits", "Play", false);
    addText("TooWide", "Weekly Tournament of the Year", false);
    // The same text as TooWide, but wrapping trades width for height: at font size 20 its lines
    // need more than the 40 the rectangle has.
    addText("TooTall", "Weekly Tournament of the Year", true);
    engine.Frame(1.0f / 60);
    const nlohmann::json dump = engine.Dump();
    std::map<std::string, bool> clipped;
    // Objects without the key, such as the canvas, are skipped. Comparing the whole map then also
    // proves that no object beyond the three carries it.
    for (const auto& object : dump["objects"])
        if (object.contains("clipped")) clipped[object["name"]] = object["clipped"];
    EXPECT_EQ(clipped, (std::map<std::string, bool>{{"Fits", false}, {"TooWide", true}, {"TooTall", true}}));
    // The renderer is declared after the engine and so is destroyed first; clearing the pointer
    // keeps the engine from holding a dangling one during its own destruction.
    engine.SetRenderer(nullptr);
}

TEST(TextWidget, RightToLeftTextSwapsItsLeftAndRightAlignments) {
    const auto root = jw::testing::FreshTestFolder("text-alignment");
    Engine engine(EngineConfig{root / "data", {root / "pack"}, 1, {320, 240}});
    SdlRenderer renderer(Vec2{320, 240}, engine.packed());
    Text& text = engine.CreateObject("Label").AddComponent<Text>();
    struct Case {
        std::string text;
        HorizontalAlign set;
        HorizontalAlign drawn;
    };
    // The third text reads right-to-left despite its leading digits, yet its alignment stays,
    // because only left and right have a mirror image. The last shows that left-to-right text
    // keeps what was set.
    const Case cases[] = {
        {"\u05e9\u05dc\u05d5\u05dd", HorizontalAlign::Left, HorizontalAlign::Right},
        {"\u0627\u0644\u0639\u0628", HorizontalAlign::Right, HorizontalAlign::Left},
        {"12 \u05e9\u05dc\u05d5\u05dd", HorizontalAlign::Center, HorizontalAlign::Center},
        {"Play", HorizontalAlign::Left, HorizontalAlign::Left},
    };
    for (const Case& c : cases) {
        // One widget serves all the cases, so StyleFor has to work out the direction from the
        // current text on each call.
        text.text = c.text;
        text.horizontal = c.set;
        EXPECT_EQ(text.StyleFor(renderer).horizontal, c.drawn) << c.text;
    }
}

}  // namespace
}  // namespace jw
