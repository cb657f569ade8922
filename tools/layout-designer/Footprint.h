#pragma once

#include <functional>
#include <vector>

namespace jw {

// Where the bottom layer has tiles, in whole tiles: a grid of cells, each either filled or empty. In a
// staggered footprint the odd rows sit half a tile to the right, like bricks.
class Footprint {
  public:
    // `inside` answers for a point of the square from (-1, -1) at the top left to (1, 1) at the bottom right;
    // the window picks the part of that square the grid covers, so a window smaller than the square crops.
    struct Window {
        double left = -1, top = -1, right = 1, bottom = 1;
    };
    using Inside = std::function<bool(double across, double down)>;

    Footprint(int width, int height, bool staggered, const Inside& inside, Window window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Staggered() const { return staggered_; }
    bool Filled(int x, int y) const;
    int FilledCount() const;
    // Steps to the nearest empty cell or the edge, crossing sides only: 1 on the rim, 0 outside.
    int DepthInside(int x, int y) const;
    // Keeps only a rim `rim` cells thick.
    void Hollow(int rim);
    // Leaves out every `every`-th cell of each row, shifted from row to row like joints in a wall, so that
    // no row is longer than `every` - 1 tiles: short rows leave more tiles free.
    void CutRows(int every);

  private:
    void MeasureDepths();

    int width_;
    int height_;
    bool staggered_;
    std::vector<char> filled_;
    std::vector<int> depth_;
};

}  // namespace jw
