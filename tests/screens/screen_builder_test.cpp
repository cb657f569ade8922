/*
 * Builds small screens from fixture data and checks the resulting objects, components and report.
 * The fixture starts an engine on the fixture pack, loads the looks from it and registers the
 * component kinds; a build then combines a named screen with one look and binds data to the
 * registered fields and operations. Bad data does not stop a build: each problem becomes a line in
 * the report while the rest of the screen is still made. The tests therefore check both the
 * objects and the exact problems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/layout/ScreenBuilder.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

namespace fs = std::filesystem;

// A component with one field of each kind the screen data binds.
struct Probe : Component {
    Text* label = nullptr;
    std::array<GameObject*, 2> badges{};
    Button* target = nullptr;
    // Starts as a value that neither look uses, so finding classic or barnyard after a build
    // proves that the field was bound.
    Styles style = Styles::remastered;
    std::string title;
    float speed = 1;
    int presses = 0;
    void Press() { ++presses; }
};

class ScreenBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config;
        config.dataDir = testing::FreshTestFolder("screen-builder");
        config.packDirs = {fs::path(JADEWELL_TEST_DIR) / "fixtures"};
        // The engine must exist before the looks are loaded, since they are read from its packed
        // data.
        engine_ = std::make_unique<Engine>(config);
        looks_ = LookTable::Load(engine_->packed());
        // The screen data refers to fields and operations by these strings, and the problems quote
        // them as well. Anything not registered here, such as Fly or wings, is reported as
        // unknown.
        kinds_.Register<Probe>("Probe")
            .Field("label", &Probe::label)
            .Field("badges", &Probe::badges)
            .OptionalField("target", &Probe::target)
            .Field("style", &Probe::style)
            .Pictures("title", &Probe::title)
            .OptionalField("speed", &Probe::speed)
            .Operation("Press", &Probe::Press);
    }

    ScreenReport Build(const char* look) {
        // The look has to be one the loaded table holds, because the result of Find is
        // dereferenced directly.
        return ScreenBuilder(kinds_).Build(*engine_, "Probe", *looks_.Find(look));
    }
    GameObject& Object(const char* path) {
        GameObject* object = engine_->Find(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference. The path is printed to show which object was
        // missing.
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    Probe& ProbeComponent() { return *Object("Canvas/Holder").GetComponent<Probe>(); }
    // Looks for a part of the message, so the tests need not repeat its full wording.
    bool HasProblem(const ScreenReport& report, const std::string& fragment) {
        return std::any_of(report.problems.begin(), report.problems.end(), [&](const std::string& problem) {
            return problem.find(fragment) != std::string::npos;
        });
    }

    std::unique_ptr<Engine> engine_;
    LookTable looks_;
    ComponentKinds kinds_;
};

TEST_F(ScreenBuilderTest, PartsTakeTheirNamesDefaultsAndTheLooksTable) {
    ScreenReport report = Build("Plain");
    EXPECT_EQ(Object("Canvas").GetComponent<Canvas>()->sortingOrder, 5);
    // The look's name is part of the picture's path, which is how one screen gets different
    // pictures per look.
    EXPECT_EQ(Object("Canvas/Gold").GetComponent<Image>()->sprite, "Interface/Plain/badge_gold");
    EXPECT_EQ(Object("Canvas/Tin").GetComponent<Image>()->sprite, "Interface/Plain/badge_tin");
    const Text& gold = *Object("Canvas/Gold/Caption").GetComponent<Text>();
    EXPECT_EQ(gold.fontSize, 40);
    EXPECT_EQ(gold.color, Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(Object("Canvas/Tin/Caption").GetComponent<Text>()->fontSize, 12);
    EXPECT_EQ(gold.text, "Play");

    const RectTransform& at = Object("Canvas/Gold").rect();
    EXPECT_EQ(at.anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(at.pivot, (Vec2{0, 1}));
    EXPECT_EQ(at.position, (Vec2{10, -20}));
    const RectTransform& inset = Object("Canvas/Tin").rect();
    EXPECT_EQ(inset.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(inset.position, (Vec2{-85, 60}));
    // A negative size is no plain width and height; it is relative to the span between the
    // anchors.
    EXPECT_EQ(inset.size, (Vec2{-230, -180}));

    Probe& probe = ProbeComponent();
    // Compares addresses: the field must point at the very component on the screen. A badge is a
    // GameObject pointer, so it is compared with the object itself.
    EXPECT_EQ(probe.label, Object("Canvas/Gold/Caption").GetComponent<Text>());
    EXPECT_EQ(probe.badges[1], &Object("Canvas/Tin"));
    EXPECT_EQ(probe.style, Styles::classic);
    EXPECT_EQ(probe.title, "Interface/Plain/title");
    // A picture bound to a component's field must also be listed in the report, as no Image on the
    // screen need show it.
    EXPECT_NE(std::find(report.pictures.begin(), report.pictures.end(), "Interface/Plain/title"),
              report.pictures.end());
}

TEST_F(ScreenBuilderTest, ButtonsCallTheirComponentsOperationsAndUnknownOnesAreReported) {
    ScreenReport report = Build("Plain");
    Button& go = *Object("Canvas/Go").GetComponent<Button>();
    // Runs the handlers directly, so no pointer input or frame is needed. A count of exactly 1
    // also shows that the operation was attached once.
    for (const auto& handler : go.onClick) handler();
    EXPECT_EQ(ProbeComponent().presses, 1);
    EXPECT_TRUE(HasProblem(report, "Canvas/Nowhere calls Probe.Fly"));
    // The count proves that the unknown operation is the only complaint, so the other bindings of
    // this look all succeeded.
    ASSERT_EQ(report.problems.size(), 1u) << report.problems.front();
}

TEST_F(ScreenBuilderTest, ALooksChangesPatchAppendAndRemoveAndEveryBadBindingIsReported) {
    ScreenReport report = Build("Odd");
    // The object is switched off, not removed, and can still be found by its path.
    EXPECT_FALSE(Object("Canvas/Tin").activeSelf());
    EXPECT_EQ(Object("Canvas/Tin").GetComponent<Image>()->sprite, "");
    EXPECT_EQ(Object("Canvas/Holder/Extra").GetComponent<Text>()->text, "missingKey");
    EXPECT_EQ(Object("Canvas/Gold/Caption").GetComponent<Text>()->color, Color::FromBytes(255, 0, 0, 128));

    EXPECT_TRUE(HasProblem(report, "no object Canvas/Ghost"));
    // "Caption" is the end of two paths, so it names no single object.
    EXPECT_TRUE(HasProblem(report, "Probe.label on Canvas/Holder names no single object: Caption"));
    EXPECT_TRUE(HasProblem(report, "Probe.badges on Canvas/Holder names no single object: Nobody"));
    // Gold exists, but the field wants a Button; this is a different problem from a name that
    // matches no object.
    EXPECT_TRUE(HasProblem(report, "Probe.target on Canvas/Holder the object Gold lacks the component"));
    EXPECT_TRUE(HasProblem(report, "Probe.speed on Canvas/Holder has a value of the wrong kind"));
    EXPECT_TRUE(HasProblem(report, "Probe has no field wings"));
    EXPECT_TRUE(HasProblem(report, "Probe.title is null or not assigned in Inspector"));
    // Stops the test here if the list has another length, because the next line reads its first
    // entry.
    ASSERT_EQ(report.components.size(), 1u);
    // Only title is listed here; the failed bindings of label, badges, target and speed appear
    // among the problems instead.
    EXPECT_EQ(report.components[0].unboundFields, std::vector<std::string>{"title"});
    // The style is still bound although other fields of the same component failed.
    EXPECT_EQ(ProbeComponent().style, Styles::barnyard);
}

struct Counter : Component {
    int number = 0;
    int presses = 0;
    void Press() { ++presses; }
};

struct Collector : Component {
    std::vector<GameObject*> cells;
};

// Repeated nodes take their numbers from their sequences (a start may be an enclosing repeat's number), a
// grid places its children row by row around its centre, and each of many alike buttons calls the component
// nearest to it; a button with none of its own calls the first on the screen.
TEST_F(ScreenBuilderTest, RepeatedNodesAreNumberedPlacedInGridsAndCallTheirOwnComponents) {
    // Both kinds must be registered before the build below, which looks them up by name.
    kinds_.Register<Counter>("Counter").Field("number", &Counter::number).Operation("Press", &Counter::Press);
    kinds_.Register<Collector>("Collector").Field("cells", &Collector::cells);
    ScreenReport report = ScreenBuilder(kinds_).Build(*engine_, "Repeat", *looks_.Find("Plain"));

    // Row r holds the cells first, first + 2, first + 4 with first = 10, 15, 20.
    const std::pair<const char*, int> cells[] = {{"Canvas/Row1/Cell10", 10},
                                                 {"Canvas/Row1/Cell14", 14},
                                                 {"Canvas/Row2/Cell19", 19},
                                                 {"Canvas/Row3/Cell24", 24}};
    // The number in the name and the one in the field must agree: row 2 starts at 15, so its third
    // cell is 15 + 2 + 2 = 19.
    for (auto [path, number] : cells) EXPECT_EQ(Object(path).GetComponent<Counter>()->number, number) << path;
    EXPECT_EQ(engine_->Find("Canvas/Row4"), nullptr);
    EXPECT_EQ(Object("Canvas/Row1").children().size(), 3u);

    // Two columns of 100 x 40 with 20 and 10 between them: three cells make two rows.
    EXPECT_EQ(Object("Canvas/Row1/Cell10").rect().position, (Vec2{-60, -25}));
    // The column centres are 100 + 20 = 120 apart, so they lie at -60 and 60; the row centres are
    // 40 + 10 = 50 apart, so they lie at -25 and 25. The third cell starts the second row and
    // stays in the first column, not centred.
    EXPECT_EQ(Object("Canvas/Row1/Cell12").rect().position, (Vec2{60, -25}));
    EXPECT_EQ(Object("Canvas/Row1/Cell14").rect().position, (Vec2{-60, 25}));
    EXPECT_EQ(Object("Canvas/Row1/Cell14").rect().size, (Vec2{100, 40}));

    auto press = [&](const char* path) {
        for (const auto& handler : Object(path).GetComponent<Button>()->onClick) handler();
    };
    press("Canvas/Row2/Cell17");
    press("Canvas/Row2/Cell17");
    press("Canvas/Loose");
    // Both presses reached the cell's own counter. Cell10 got the one from Loose, which has no
    // counter of its own, and Cell15 stayed at 0, so a press does not go to the first cell of the
    // row.
    EXPECT_EQ(Object("Canvas/Row2/Cell17").GetComponent<Counter>()->presses, 2);
    EXPECT_EQ(Object("Canvas/Row1/Cell10").GetComponent<Counter>()->presses, 1);
    EXPECT_EQ(Object("Canvas/Row2/Cell15").GetComponent<Counter>()->presses, 0);

    // A list of fields repeats its entries too; a repeat of none adds nothing.
    Collector& collector = *Object("Lists").GetComponent<Collector>();
    EXPECT_EQ(collector.cells, (std::vector<GameObject*>{&Object("Canvas/Row1"), &Object("Canvas/Row2"),
                                                         &Object("Canvas/Row1/Cell14")}));
    // A repeat without a count, or with a start that is no number, makes nothing and says so.
    EXPECT_TRUE(HasProblem(report, "a repeat needs a count"));
    EXPECT_TRUE(HasProblem(report, "the repeated name x needs [start, step] in whole numbers"));
    // The parent itself is still built; only its repeated children are left out.
    EXPECT_TRUE(Object("Broken").children().empty());
    // An exact count, so falling back to the first counter and repeating zero times are not
    // reported as problems.
    EXPECT_EQ(report.problems.size(), 2u);
}

}  // namespace
}  // namespace jw
