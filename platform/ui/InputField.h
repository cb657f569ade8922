#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Renderer.h"

namespace jw {

// A one-line text entry. A click focuses it; while focused it takes the typed text and Backspace, and the
// keys "Return", "Keypad Enter", "Tab" and "Escape" end the editing. So does a press on another widget,
// for which the end-of-edit handlers are told the key "" (kFocusLost).
class InputField : public Component {
  public:
    // Told the text and the key that ended the editing.
    using EndEditHandler = std::function<void(const std::string& text, const std::string& key)>;
    static constexpr const char* kFocusLost = "";

    InputField() = default;
    ~InputField() override;

    std::string placeholder;
    size_t characterLimit = 0;  // characters, 0 for none
    bool password = false;
    bool interactable = true;
    float fontSize = 24;  // canvas units
    float padding = 8;    // canvas units between the rectangle and the text
    HorizontalAlign horizontal = HorizontalAlign::Left;
    Color textColor = Color::Black();
    Color placeholderColor = Color::FromBytes(128, 128, 128);
    Color caretColor = Color::Black();
    float caretBlinkSeconds = 0.5f;  // the caret shows and hides this long each
    std::vector<EndEditHandler> onEndEdit;

    void AddEndEditListener(EndEditHandler handler) { onEndEdit.push_back(std::move(handler)); }
    const std::string& text() const { return text_; }
    // Cut to the character limit; no end-of-edit handler runs.
    void SetText(std::string text);
    // What the field shows of its text: a '*' a character for passwords.
    std::string DisplayedText() const;

    bool isFocused() const;
    void ActivateInputField();
    // Ends the editing as a press elsewhere does.
    void DeactivateInputField();
    // Ends the editing of whichever field of `engine` is focused (a press on another widget).
    static void EndEditingOf(Engine& engine);
    // The on-screen keyboard edits the whole text at once (its corrections may change earlier letters):
    // the focused field of `engine` takes `text` as typed, cut to its limit. False when no field edits.
    static bool ReplaceTextOfFocused(Engine& engine, std::string_view text);
    bool CaretVisible() const;

    void Update(float deltaSeconds) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    void Render(Renderer& renderer) override;
    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void Describe(nlohmann::json& out) const override;

  private:
    void EndEdit(const std::string& key);
    void Insert(std::string_view typed);
    void RestartCaretBlink() { caretClock_ = 0; }
    TextStyle Style(Color color) const;

    std::string text_;
    float caretClock_ = 0;
    int64_t focusedOnFrame_ = -1;
    int64_t pressesWhenFocused_ = 0;
};

}  // namespace jw
