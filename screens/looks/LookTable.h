#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "board/GameLook.h"
#include "platform/Geometry.h"
#include "platform/PackedData.h"

namespace jw {

// What sets one look's screens apart: its names ("interface" is the folder of its interface pictures,
// "tiles" of its tile faces), its colours and its game type and style. The table is screen data
// ("Screens/Looks.json"): names and colours shared by every look sit beside the looks.
struct Look {
    std::string name;  // "Classic", "Barnyard", "Remastered"
    GameTypes gameType = GameTypes::classic;
    Styles style = Styles::classic;
    std::map<std::string, std::string, std::less<>> names;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, int, std::less<>> layers;

    // A "{name}" of the table, or nothing.
    std::optional<std::string> Name(std::string_view key) const;
    // A colour by the table's name or as "#RRGGBB" / "#RRGGBBAA".
    std::optional<Color> ColorOf(std::string_view nameOrHex) const;
};

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view hex);

class LookTable {
  public:
    static inline const std::string FILE = "Screens/Looks.json";

    // Reads the table from the packed data; a missing or damaged table leaves it empty (and says so in the
    // log).
    static LookTable Load(const PackedData& packed);
    const Look* Find(std::string_view name) const;
    const std::map<std::string, Look, std::less<>>& looks() const { return looks_; }

  private:
    std::map<std::string, Look, std::less<>> looks_;
};

}  // namespace jw
