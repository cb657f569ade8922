#pragma once

#include <string>
#include <vector>

namespace jw {

// One tile of a designed layout, in the grid of the layout files: half tiles across and down, layers up.
struct ShapeTile {
    int row = 0;
    int column = 0;
    int depth = 0;
    auto operator<=>(const ShapeTile&) const = default;
};

// A designed layout: its tiles, kept sorted and shifted so that the smallest row, column and depth are 0.
class LayoutShape {
  public:
    LayoutShape() = default;
    LayoutShape(std::vector<ShapeTile> tiles, std::string description);

    const std::vector<ShapeTile>& Tiles() const { return tiles_; }
    const std::string& Description() const { return description_; }
    int Count() const { return static_cast<int>(tiles_.size()); }
    int Layers() const;
    int MaxRow() const;
    int MaxColumn() const;

    LayoutShape MirroredLeftRight() const;
    LayoutShape MirroredTopBottom() const;
    // Equal keys mean the same shape at the same place after the shift.
    std::string Key() const;
    // The file the game reads: a comment naming the shape, CR LF lines, an empty line after each layer.
    std::string FileText() const;

  private:
    std::vector<ShapeTile> tiles_;
    std::string description_;
};

}  // namespace jw
