#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace jw {

class Image;

// The dots under a level list that show which page is open: one picture per page.
class PageIndicator : public Component {
  public:
    Image* ImagePageIndicator = nullptr;
    // Element i for page i + 1.
    std::vector<std::string> SpritesPageIndicator;

    // `page` counts from 0.
    void GotoPage(int page);
};

// A horizontal swipe over a level list turns the page of the list it lies in: to the left the next, to the
// right the previous. A mostly vertical swipe does nothing.
class Swipe : public Component {
  public:
    // Screen settings, in screen pixels.
    float SwipeMinVertical = 200;
    float SwipeMinHorizontal = 120;

    bool HandlesDrag() const override { return true; }
    bool BlocksPointer() const override { return true; }
    void OnBeginDrag(const DragEvent& event) override;
    void OnDrag(const DragEvent& event) override;
    void OnEndDrag(const DragEvent& event) override;

  private:
    Vec2 StartPosition;
    Vec2 last_;
};

}  // namespace jw
