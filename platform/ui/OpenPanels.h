#pragma once

#include <functional>
#include <vector>

namespace jw {

// The panels and questions open over the current screen, in the order they opened. The back key closes
// the last one, the way its own close or No button does; only with none open does it act for the screen.
// A question (a yes-or-no dialog) never opens over another: its opener asks QuestionOpen first.
class OpenPanels {
  public:
    // `panel` identifies the entry (its component); opening it again moves it to the top.
    void Opened(const void* panel, bool question, std::function<void()> close);
    void Closed(const void* panel);
    // Closes the topmost panel; false when none is open.
    bool CloseTopmost();
    bool QuestionOpen() const;

  private:
    struct Entry {
        const void* panel;
        bool question;
        std::function<void()> close;
    };
    std::vector<Entry> open_;
};

}  // namespace jw
