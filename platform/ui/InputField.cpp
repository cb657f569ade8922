#include "platform/ui/InputField.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Utf8.h"

namespace jw {

namespace {

// One field of an engine has the keyboard at a time.
struct FocusedField {
    InputField* field = nullptr;
};

InputField*& Focused(Engine& engine) {
    return engine.session().Get<FocusedField>().field;
}

constexpr std::array<const char*, 4> kEndKeys{"Return", "Keypad Enter", "Tab", "Escape"};

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

bool InputField::isFocused() const {
    return Focused(engine()) == this;
}

void InputField::SetText(std::string text) {
    // The limit counts characters, not bytes, as in Insert; zero or less means no limit.
    text_ = characterLimit > 0 ? std::string(Utf8Prefix(text, characterLimit)) : std::move(text);
    RestartCaretBlink();
}

std::string InputField::DisplayedText() const {
    return password ? std::string(Utf8Length(text_), '*') : text_;
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    if (!isFocused()) {
        EndEditingOf(engine());
        Focused(engine()) = this;
        // The keys of the frame in which the focus arrives belong to whatever moved it here (a Tab that
        // left the previous field must not also leave this one).
        focusedOnFrame_ = engine().time().frameCount;
        pressesWhenFocused_ = engine().PressCount();
        RestartCaretBlink();
    }
    // Also for a tap on the field being edited: it brings back a keyboard the player put away.
    engine().device().ShowScreenKeyboard(true, password, text_);
}

void InputField::DeactivateInputField() {
    if (isFocused()) EndEdit(kFocusLost);
}

void InputField::EndEditingOf(Engine& engine) {
    if (InputField* focused = Focused(engine)) focused->EndEdit(kFocusLost);
}

bool InputField::ReplaceTextOfFocused(Engine& engine, std::string_view text) {
    InputField* focused = Focused(engine);
    if (!focused) return false;
    focused->text_.clear();
    focused->Insert(text);
    focused->RestartCaretBlink();
    engine.RequestFrame();
    return true;
}

void InputField::EndEdit(const std::string& key) {
    Focused(engine()) = nullptr;
    engine().device().ShowScreenKeyboard(false, password, "");
    std::vector<EndEditHandler> handlers = onEndEdit;
    std::string finished = text_;
    for (auto& handler : handlers)
        if (handler) handler(finished, key);
}

void InputField::Insert(std::string_view typed) {
    for (char32_t c : DecodeUtf8(typed)) {
        if (IsControl(c)) continue;
        // At the limit the rest of the typed text is dropped, and what fitted stays.
        if (characterLimit > 0 && Utf8Length(text_) >= characterLimit) return;
        AppendUtf8(text_, c);
    }
}

void InputField::Update(float deltaSeconds) {
    if (!isFocused()) return;
    // A press anywhere but on this field, empty space too, ends the edit.
    if (engine().PressCount() != pressesWhenFocused_ && engine().LastPressTarget() != &gameObject()) {
        EndEdit(kFocusLost);
        return;
    }
    // Only a press on this field, or none, gets this far; counting it as seen leaves the next
    // comparison to newer presses.
    pressesWhenFocused_ = engine().PressCount();
    caretClock_ += deltaSeconds;
    // With a blink of 0.5 seconds and the clock at 1.3, the next frame is due in 0.2.
    if (caretBlinkSeconds > 0)  // the caret's next turn
        engine().RequestFrameIn(caretBlinkSeconds - std::fmod(caretClock_, caretBlinkSeconds));
    if (focusedOnFrame_ == engine().time().frameCount) return;
    const KeyInput& keys = engine().keys();
    // Backspace comes before the typed text, so when both arrive in one frame it removes an old
    // character and not a new one.
    if (keys.GetKeyDown("Backspace") && !text_.empty()) {
        DropLastCharacter(text_);
        RestartCaretBlink();
    }
    if (!keys.TypedText().empty()) {
        Insert(keys.TypedText());
        RestartCaretBlink();
    }
    // Checked after the typing, so characters from the same frame are part of the text the
    // handlers receive.
    for (const char* key : kEndKeys)
        if (keys.GetKeyDown(key)) {
            EndEdit(key);
            return;
        }
}

void InputField::OnPointerDown(const PointerEvent&) {
    // The press only ends another field's edit; this one takes the focus with the click.
    if (!isFocused()) EndEditingOf(engine());
}

void InputField::OnDisable() {
    // A hidden field ends its edit; a field that is being destroyed only lets the focus go, since the
    // owners of its handlers may be gone already.
    if (!gameObject().pendingDestroy()) {
        DeactivateInputField();
        return;
    }
    if (isFocused()) {
        Focused(engine()) = nullptr;
        engine().device().ShowScreenKeyboard(false, password, "");
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

InputField::~InputField() {
    if (isFocused()) Focused(engine()) = nullptr;
}

bool InputField::CaretVisible() const {
    if (!isFocused()) return false;
    if (caretBlinkSeconds <= 0) return true;
    // A full cycle is twice the blink time: at 0.5 seconds the caret shows from 0 to 0.5 and is
    // hidden until 1.
    return std::fmod(caretClock_, 2 * caretBlinkSeconds) < caretBlinkSeconds;
}

TextStyle InputField::Style(Color color) const {
    TextStyle style;
    style.size = std::round(fontSize * gameObject().PixelScale());
    style.color = color.WithAlpha(color.a * gameObject().InheritedAlpha());
    style.horizontal = horizontal;
    style.vertical = VerticalAlign::Middle;
    style.wrap = false;
    return style;
}

void InputField::Render(Renderer& renderer) {
    Rect area = gameObject().ScreenRect();
    float inset = padding * gameObject().PixelScale();
    Rect inner{area.x + inset, area.y + inset, std::max(0.0f, area.w - 2 * inset),
               std::max(0.0f, area.h - 2 * inset)};
    bool showPlaceholder = text_.empty();
    std::string shown = showPlaceholder ? placeholder : DisplayedText();
    TextStyle style = Style(showPlaceholder ? placeholderColor : textColor);
    // A placeholder counts as no width, which puts the caret where the first typed character will
    // go.
    float width = showPlaceholder ? 0 : renderer.MeasureText(shown, style, inner.w).x;
    // A text longer than the field shows its end, where the caret is.
    if (width > inner.w) style.horizontal = HorizontalAlign::Right;

    renderer.PushClip(inner);
    if (!shown.empty()) renderer.DrawText(shown, inner, style);
    if (CaretVisible()) {
        float caretX = inner.x + std::min(width, inner.w);
        // Half the free space plus the text: in 200 pixels with 80 of text the caret stands at
        // 140.
        if (style.horizontal == HorizontalAlign::Center) caretX = inner.x + (inner.w + width) / 2;
        // One pixel in from the edge, as the clip would hide a caret starting right on it.
        if (style.horizontal == HorizontalAlign::Right) caretX = inner.x + inner.w - 1;
        float caretHeight = std::min(inner.h, style.size * 1.2f);
        Color caret = caretColor.WithAlpha(caretColor.a * gameObject().InheritedAlpha());
        renderer.FillRect(
            {caretX, inner.y + (inner.h - caretHeight) / 2, std::max(1.0f, style.size / 12), caretHeight},
            caret);
    }
    renderer.PopClip();
}

void InputField::Describe(nlohmann::json& out) const {
    // The displayed form, so a password is written as stars here too.
    out["text"] = DisplayedText();
    out["placeholder"] = placeholder;
    out["interactable"] = interactable;
    out["focused"] = isFocused();
}

}  // namespace jw
