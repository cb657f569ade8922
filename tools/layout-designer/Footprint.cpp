/*
 * Samples an outline into a grid of filled and empty cells and keeps, for each cell, its distance
 * from the nearest gap. The constructor fills the grid, and hollowing or cutting rows then empties
 * cells in it. The distances are derived from the filled cells, so whatever changes those must
 * measure again before it returns.
 */
#include "tools/layout-designer/Footprint.h"

#include <algorithm>
#include <deque>

namespace jw {

Footprint::Footprint(int width, int height, bool staggered, const Inside& inside, Window window)
    : width_(width), height_(height), staggered_(staggered), filled_(width * height, 0) {
    for (int y = 0; y < height_; ++y) {
        const double shift = staggered_ && y % 2 == 1 ? 0.5 : 0.0;
        for (int x = 0; x < width_; ++x) {
            // Tests the centre of the cell. With 4 columns and the full window, the first centre
            // is at -0.75 and the last at 0.75; in a shifted row the last moves to 1.0.
            const double across = window.left + (x + 0.5 + shift) / width_ * (window.right - window.left);
            const double down = window.top + (y + 0.5) / height_ * (window.bottom - window.top);
            filled_[y * width_ + x] = inside(across, down) ? 1 : 0;
        }
    }
    MeasureDepths();
}

// Cells beyond the grid count as empty, so callers may ask about neighbours without checking the
// edges first.
bool Footprint::Filled(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && filled_[y * width_ + x];
}

int Footprint::FilledCount() const {
    return static_cast<int>(std::count(filled_.begin(), filled_.end(), 1));
}

int Footprint::DepthInside(int x, int y) const {
    return Filled(x, y) ? depth_[y * width_ + x] : 0;
}

void Footprint::Hollow(int rim) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The depths stay as they were during the whole loop, so cells emptied earlier do not
            // make their neighbours look like rim. A full 5 by 5 block with a rim of 1 keeps its
            // 16 outer cells.
            if (DepthInside(x, y) > rim) {
                filled_[y * width_ + x] = 0;
            }
        }
    }
    MeasureDepths();
}

// The period must not be zero, since it is a divisor. With 4, even rows lose columns 3, 7 and 11,
// and odd rows lose 1, 5 and 9.
void Footprint::CutRows(int every) {
    for (int y = 0; y < height_; ++y) {
        const int shift = (y % 2) * (every / 2);
        for (int x = 0; x < width_; ++x) {
            if ((x + shift) % every == every - 1) {
                filled_[y * width_ + x] = 0;
            }
        }
    }
    MeasureDepths();
}

// A breadth-first search from all rim cells at once. A depth of 0 marks a filled cell as not
// reached yet, and because the queue hands out cells in order of depth, the first value a cell
// gets is its smallest. A full 5 by 5 block gets 1 on its border, 2 in the next ring and 3 in the
// centre.
void Footprint::MeasureDepths() {
    depth_.assign(filled_.size(), 0);
    std::deque<int> frontier;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!Filled(x, y)) {
                continue;
            }
            const bool onRim =
                !Filled(x - 1, y) || !Filled(x + 1, y) || !Filled(x, y - 1) || !Filled(x, y + 1);
            if (onRim) {
                depth_[y * width_ + x] = 1;
                frontier.push_back(y * width_ + x);
            }
        }
    }
    while (!frontier.empty()) {
        const int cell = frontier.front();
        frontier.pop_front();
        const int x = cell % width_, y = cell / width_;
        const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (Filled(nx, ny) && depth_[ny * width_ + nx] == 0) {
                depth_[ny * width_ + nx] = depth_[cell] + 1;
                frontier.push_back(ny * width_ + nx);
            }
        }
    }
}

}  // namespace jw
