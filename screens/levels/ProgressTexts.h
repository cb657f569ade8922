#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "progress/ProgressSum.h"

namespace jw {

class Text;

// "31.7% / 1,234,000" in the culture's way of writing numbers.
std::string ProgressTextOf(const ProgressSum& sum, std::string_view cultureName);

// A chapter's progress text on the chapter and game screens.
class SetChapterTextValues : public Component {
  public:
    // Screen setting: the chapter index 0 to 5, or -1 for the chapter selected.
    int chapter = -1;
    Text* text = nullptr;

    void Start() override;
};

// The puzzle counter, "12 / 378": the puzzle that comes next. Whenever the road's level is not the one
// shown, the counter is read again and becomes the road's level (the remastered chapter list starts it).
class SetPuzzleOnText : public Component {
  public:
    Text* uiText = nullptr;
    int currentPuzzle = -1;

    void Start() override;
    void Update(float deltaSeconds) override;

  private:
    void ShowCounter();
};

// The progress text over all six chapters.
class SetTotalGameScore : public Component {
  public:
    Text* text = nullptr;

    void Start() override;
};

}  // namespace jw
