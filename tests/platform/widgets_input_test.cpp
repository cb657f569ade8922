/*
 * Exercises text entry from the outside: taps, keys and text go into the engine, frames run, and
 * the tests read back a field's text, focus and caret. Fields made by the fixture report to
 * `ended`, which gets one pair for each finished edit: the field's name and text, then the key or
 * reason that ended it. Its size therefore shows whether an edit ended twice or not at all. The
 * later tests look beyond a single field, at a second engine's keyboard and at a device's
 * on-screen one.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

class InputFieldTest : public WidgetsTest {
  protected:
    InputField& Field(const std::string& name, float y) {
        InputField& field = Widget(name, {10, y, 200, 40}).AddComponent<InputField>();
        field.AddEndEditListener([this, name](const std::string& text, const std::string& key) {
            ended.emplace_back(name + ":" + text, key);
        });
        return field;
    }
    // Unlike Tap, this and Press also run a frame, so tests that need one after a tap call Frames
    // themselves.
    void Type(std::string_view text) {
        engine.TextInput(text);
        Frames(1);
    }
    void Press(const std::string& key) {
        engine.KeyDown(key);
        Frames(1);
    }
    std::vector<std::pair<std::string, std::string>> ended;
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocusedAndMasksPasswords) {
    InputField& field = Field("Password", 10);
    field.password = true;
    field.characterLimit = 5;
    Frames(1);
    Type("ignored");
    EXPECT_EQ(field.text(), "");

    Tap({50, 30});
    EXPECT_TRUE(field.isFocused());
    Type("pä");
    Type("s\ts");
    EXPECT_EQ(field.text(), "päss") << "control characters are dropped";
    // Four characters are in the field already, so only the first of these four fits under the
    // limit of 5.
    Type("wörd");
    EXPECT_EQ(field.text(), "pässw") << "the limit counts characters, not bytes";
    Press("Backspace");
    Press("Backspace");
    Press("Backspace");
    EXPECT_EQ(field.text(), "pä");
    Press("Backspace");
    EXPECT_EQ(field.text(), "p") << "a two-byte character goes whole";

    // Six characters against a limit of 5 show five stars: one for each kept character, although
    // the ë takes two bytes.
    field.SetText("sëcret");
    EXPECT_EQ(field.DisplayedText(), "*****");
    nlohmann::json described;
    field.Describe(described);
    EXPECT_EQ(described["text"], "*****") << "the dump never shows a password";
}

TEST_F(InputFieldTest, EndOfEditTellsTheKeyOrALostFocus) {
    InputField& field = Field("Email", 10);
    Frames(1);
    for (const char* key : {"Return", "Keypad Enter", "Tab", "Escape"}) {
        SCOPED_TRACE(key);
        ended.clear();
        Tap({50, 30});
        Type("a@b.c");
        Press(key);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].second, key);
        EXPECT_FALSE(field.isFocused());
        field.SetText("");
    }

    ended.clear();
    GameObject& other = Widget("Login", {10, 100, 100, 40});
    other.AddComponent<Button>();
    Tap({50, 30});
    Type("x");
    // This lands on the button, which covers y 100 to 139. The edit ends because another widget
    // was pressed, so a fixed reason stands where a key name would.
    Tap({50, 120});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::pair<std::string, std::string>{"Email:x", InputField::kFocusLost}));

    // A press on empty space ends the edit too, and so does hiding the field; a press on the field itself
    // does not.
    ended.clear();
    Tap({50, 30});
    Frames(1);
    Tap({50, 30});
    Frames(1);
    EXPECT_TRUE(field.isFocused());
    Tap({300, 200});
    Frames(1);
    EXPECT_FALSE(field.isFocused());
    Tap({50, 30});
    Frames(1);
    // No frame runs after this: hiding the field has to end the edit at once.
    field.gameObject().SetActive(false);
    EXPECT_FALSE(field.isFocused());
    // One end came from the press on empty space and one from hiding the field; the second tap on
    // the field itself added none.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, TabThatMovesTheFocusDoesNotAlsoEndTheNextField) {
    InputField& first = Field("First", 10);
    InputField& second = Field("Second", 60);
    // Runs while the Tab that ended the first field is still being handled. The second field takes
    // the focus within that same key press and must not see the key as its own, or `ended` would
    // hold two entries.
    first.AddEndEditListener([&](const std::string&, const std::string& key) {
        if (key == "Tab") second.ActivateInputField();
    });
    Frames(1);
    Tap({50, 30});
    Press("Tab");
    EXPECT_TRUE(second.isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, "First:");
    Type("next");
    EXPECT_EQ(second.text(), "next");
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
    InputField& field = Field("Name", 10);
    // Each phase of the blink lasts half a second. The first frame brings the time to 0.25 s, in
    // the visible phase; the next brings it to 0.75 s, in the hidden one.
    field.caretBlinkSeconds = 0.5f;
    Frames(1);
    EXPECT_FALSE(field.CaretVisible());
    Tap({50, 30});
    Frames(1, 0.25f);
    EXPECT_TRUE(field.CaretVisible());
    Frames(1, 0.5f);
    EXPECT_FALSE(field.CaretVisible());
    Type("a");
    EXPECT_TRUE(field.CaretVisible()) << "typing shows the caret at once";
}

// Each engine has its own field with the keyboard: a field that starts editing in a second run (a test, a
// second window) leaves the first run's field editing.
TEST_F(InputFieldTest, AFieldOfAnotherEngineTakesNotThisEnginesKeyboard) {
    InputField& here = Field("Email", 10);
    Engine other(EngineConfig{WidgetsFolder("other"), {}, 7, {320, 240}});
    InputField& there = other.CreateObject("Name").AddComponent<InputField>();
    Frames(1);
    other.Frame(1.0f / 60);
    Tap({50, 30});
    there.ActivateInputField();
    EXPECT_TRUE(here.isFocused());
    EXPECT_TRUE(there.isFocused());
    Type("a");
    EXPECT_EQ(here.text(), "a");
    // The field is found through the engine passed in, so the text goes to `there` although `here`
    // is editing as well.
    EXPECT_TRUE(InputField::ReplaceTextOfFocused(other, "b"));
    EXPECT_EQ(there.text(), "b");
    EXPECT_EQ(here.text(), "a");
}

// A phone's on-screen keyboard comes up for the field that edits, with its text, and goes when no field
// edits; it sends the whole new text at once.
TEST_F(InputFieldTest, TheScreenKeyboardFollowsTheEditingFieldAndReplacesItsText) {
    // Records each call as one word, so the list checked below proves the order of the calls as
    // well as their content.
    std::vector<std::string> keyboard;
    engine.device().screenKeyboard = [&](bool editing, bool password, const std::string& text) {
        keyboard.push_back(editing ? (password ? "secret:" : "show:") + text : "hide");
    };
    InputField& email = Field("Email", 10);
    InputField& password = Field("Password", 60);
    password.password = true;
    password.characterLimit = 4;
    email.SetText("a@b");
    Frames(1);
    EXPECT_FALSE(InputField::ReplaceTextOfFocused(engine, "x")) << "no field edits";

    Tap({50, 30});
    // Text that comes from the screen keyboard is not sent back to it: no entry for this
    // replacement appears in the list below.
    EXPECT_TRUE(InputField::ReplaceTextOfFocused(engine, "ann@b.c"));
    EXPECT_EQ(email.text(), "ann@b.c");
    Tap({50, 80});
    // Without the tab five characters remain, and the limit of 4 then drops the `w`.
    EXPECT_TRUE(InputField::ReplaceTextOfFocused(engine, "p\tä55w"));
    EXPECT_EQ(password.text(), "pä55") << "control characters dropped, cut to the limit";
    Tap({50, 80});
    Press("Return");
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show:a@b", "hide", "secret:", "secret:pä55", "hide"}))
        << "the next field's keyboard comes after the last one went; a second tap brings it back";

    keyboard.clear();
    Tap({50, 30});
    // Hiding the field has to send the keyboard away too, again without waiting for a frame.
    email.gameObject().SetActive(false);
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show:ann@b.c", "hide"}));
    EXPECT_EQ(ended.back(), (std::pair<std::string, std::string>{"Email:ann@b.c", InputField::kFocusLost}));
}

}  // namespace
}  // namespace jw
