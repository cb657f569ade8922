#pragma once

#include <filesystem>
#include <vector>

#include "tools/layout-sheet/PngImage.h"

namespace jw {

struct SheetTile {
    int row = 0;
    int column = 0;
    int depth = 0;
};

// A grid of layout thumbnails: a plain block per tile, higher layers lighter and shifted up and left as the
// flat styles draw them, row 0 at the bottom.
class ContactSheet {
  public:
    static constexpr int CELL_WIDTH = 150;
    static constexpr int CELL_HEIGHT = 130;

    ContactSheet(int columns, int rows);

    void Draw(int column, int row, const std::vector<SheetTile>& tiles);
    bool Save(const std::filesystem::path& path) const { return image_.Save(path); }

  private:
    PngImage image_;
};

}  // namespace jw
