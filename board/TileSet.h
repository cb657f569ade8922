#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameLook.h"

namespace jw {

// A screen's tile set: the object names of its tiles in their fixed order. A layout of N tiles uses the
// first N of them, so the order decides which faces a small layout shows and whether it can be cleared.
class TileSet {
  public:
    static constexpr int totaltiles = 144;

    // The set every game screen uses. Consecutive tiles come in matching pairs, also after the speed-play
    // reduction of every style, so that every even prefix can be cleared (after the reduction, up to 138
    // tiles: the last six are the faces the reduction leaves with an odd count). The first 68 tiles show 34
    // different faces.
    static TileSet Standard();

    explicit TileSet(std::vector<std::string> names) : names_(std::move(names)) {}

    const std::vector<std::string>& Names() const { return names_; }
    int Size() const { return static_cast<int>(names_.size()); }

    // Gives tile `index` the name of the first tile of the set whose name contains `strTileName`, and
    // returns that tile's index, whose picture the tile takes on; nothing changes when no tile contains it.
    std::optional<int> ChangeTile(int index, std::string_view strTileName);

    // A tile's face changed by the speed-play reduction, and the tile whose picture it now shows.
    struct ChangedTile {
        int index;
        int pictureFrom;
    };
    // The speed-play face reduction of a style: fewer faces, so free pairs are easier to spot.
    std::vector<ChangedTile> SetupTrialsScene(Styles style);

  private:
    std::vector<std::string> names_;
};

}  // namespace jw
