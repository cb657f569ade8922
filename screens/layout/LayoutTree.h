#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PackedData.h"
#include "screens/looks/LookTable.h"

namespace jw {

// A screen's layout tree as one look shows it, ready to build: "Screens/<Layout>.json" with its shared parts
// included, what "Screens/<Look>/<Layout>.json" changes laid over it, and every "{name}" replaced.
//
// A node is an object: "name", "rect" (with "portraitRect" where a portrait screen places it otherwise),
// "active", its widgets ("canvas", "image", "text", "button", "tooltip", "animator"), "components" ({"Type":
// {field: value, ...}, ...}, placed in the order written) and "children".
// {"include": "Parts/DialogBox", "with": {...}} stands for the part's node, with the part's "{names}" taken
// from "with", else from the part's own "defaults", and the including node's own keys laid over it.
// In any list, {"repeat": {"count": 21, "names": {"level": [1, 1]}}, "node": ...} stands for 21 copies of the
// node with "{level}" 1, 2, ... 21 (a list of fields can repeat its entries the same way). A look's
// file holds {"objects": {"Canvas/Panel": {changed keys}, ...}}; an entry may "append" children.
struct LayoutTree {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // What kept the tree from being read as written: missing files, unknown names, bad paths.
    std::vector<std::string> problems;

    // Upright screens (taller than wide) also take what "Screens/Upright/<Layout>.json" changes, after the
    // look's changes and in the same form.
    static inline const std::string kUprightFolder = "Upright";
    // Where the game's data arrives after the start (the browser game), screens also take what
    // "Screens/Browser/<Layout>.json" changes (what only the browser offers), after the look's changes and
    // before the upright ones.
    static inline const std::string kBrowserFolder = "Browser";
    static LayoutTree Load(const PackedData& packed, const std::string& layout, const Look& look,
                           bool upright = false, bool browser = false);
};

}  // namespace jw
