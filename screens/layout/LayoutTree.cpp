/*
 * Builds the object tree of a screen from its packed JSON file. Includes and repeats are resolved
 * first, then the change files of the look, the browser and the upright screen are laid over the
 * result, and names of the look are filled in last. TreeReader does the reading and expanding,
 * while NodeAt and ApplyOverrides find and change single nodes. Most faults in the data do not
 * stop the load: they are added to the tree's problem list, and the work goes on with what could
 * be read.
 */
#include "screens/layout/LayoutTree.h"

#include <map>

namespace jw {

namespace {

using json = nlohmann::ordered_json;
// The names an included part is given: texts go into the part's strings, and a string that is just
// "{name}" takes the value whole, so a part can be given numbers too.
using Names = std::map<std::string, json, std::less<>>;

// Includes are followed at depths 0 to 7 and refused at 8, so a part that includes itself ends in
// a reported problem instead of endless recursion.
constexpr int kMaxIncludeDepth = 8;
// A screen's longest list is its 315 level buttons.
constexpr int kMaxRepeatCount = 1000;

// Holds references only, so the packed data, the look and the problem list must outlive it.
class TreeReader {
  public:
    TreeReader(const PackedData& packed, const Look& look, std::vector<std::string>& problems)
        : packed_(packed), look_(look), problems_(problems) {}

    std::optional<json> ReadFile(const std::string& name) {
        const std::string path = "Screens/" + name + ".json";
        auto text = packed_.ReadText(path);
        // A missing file is not reported here, because change files are optional; callers that
        // need the file report it themselves.
        if (!text) return std::nullopt;
        // The false turns off exceptions, so bad JSON comes back as a discarded value.
        json document = json::parse(*text, nullptr, false);
        if (document.is_discarded()) {
            problems_.push_back(path + " is not valid JSON");
            return std::nullopt;
        }
        return document;
    }

    // Replaces includes below `node`, depth first, taking part names from `names`.
    json ResolveIncludes(const json& node, const Names& names, int depth) {
        if (node.is_array()) {
            json resolved = json::array();
            for (const auto& item : node) {
                // A repeat is recognised only as an item of a list, since it may yield no nodes or
                // many, and only a list can take them in its place.
                if (item.is_object() && item.contains("repeat")) {
                    for (auto& copy : ResolveRepeat(item, names, depth)) resolved.push_back(std::move(copy));
                } else {
                    resolved.push_back(ResolveIncludes(item, names, depth));
                }
            }
            return resolved;
        }
        if (node.is_string()) return ExpandString(node.get<std::string>(), names);
        if (!node.is_object()) return node;
        if (node.contains("include")) return ResolveInclude(node, names, depth);
        json resolved = json::object();
        for (const auto& [key, value] : node.items()) resolved[key] = ResolveIncludes(value, names, depth);
        return resolved;
    }

    // A string that is one whole "{name}" becomes the value with its type: with n = 5, "{n}" gives
    // the number 5, while "row {n}" gives the text "row 5". A second opening brace, as in
    // "{a}{b}", leads to the text path, as does an unknown name.
    json ExpandString(const std::string& text, const Names& names) {
        if (text.size() > 2 && text.front() == '{' && text.back() == '}' &&
            text.find('{', 1) == std::string::npos) {
            auto found = names.find(std::string_view(text).substr(1, text.size() - 2));
            if (found != names.end()) return found->second;
        }
        return ExpandNames(text, names, false);
    }

    // Replaces every "{name}" of `text` that `names` (or, when `useLook`, the look) knows.
    std::string ExpandNames(const std::string& text, const Names& names, bool useLook) {
        std::string result;
        size_t at = 0;
        while (at < text.size()) {
            size_t open = text.find('{', at);
            size_t close = open == std::string::npos ? open : text.find('}', open);
            // A brace that is never closed ends the search, and the return below copies the rest
            // of the text unchanged.
            if (close == std::string::npos) break;
            result += text.substr(at, open - at);
            std::string key = text.substr(open + 1, close - open - 1);
            if (auto found = names.find(key); found != names.end()) {
                result += found->second.is_string() ? found->second.get<std::string>() : found->second.dump();
            } else if (auto lookName = useLook ? look_.Name(key) : std::nullopt) {
                result += *lookName;
            } else {
                // Only the look pass reports an unknown name. In the earlier pass it may still be
                // a name of the look, so it is kept with its braces for later.
                if (useLook) problems_.push_back("the look " + look_.name + " has no name {" + key + "}");
                result += text.substr(open, close - open + 1);
            }
            at = close + 1;
        }
        return result + text.substr(std::min(at, text.size()));
    }

    // Expands values only and leaves object keys as they are.
    json ExpandLookNames(const json& node) {
        if (node.is_string()) return ExpandNames(node.get<std::string>(), {}, true);
        if (node.is_array()) {
            json expanded = json::array();
            for (const auto& item : node) expanded.push_back(ExpandLookNames(item));
            return expanded;
        }
        if (!node.is_object()) return node;
        json expanded = json::object();
        for (const auto& [key, value] : node.items()) expanded[key] = ExpandLookNames(value);
        return expanded;
    }

  private:
    // {"repeat": {"count": N, "names": {"name": [start, step], ...}}, "node": ...} stands for N copies of the
    // node, copy i with every name set to start + i * step; a start may be a name of an enclosing repeat.
    std::vector<json> ResolveRepeat(const json& item, const Names& outer, int depth) {
        const json& repeat = item["repeat"];
        const int count = repeat.is_object() ? repeat.value("count", -1) : -1;
        if (count < 0 || count > kMaxRepeatCount || !item.contains("node")) {
            problems_.push_back("a repeat needs a count from 0 to " + std::to_string(kMaxRepeatCount) +
                                " and a node");
            return {};
        }
        struct Sequence {
            std::string name;
            int start = 0;
            int step = 1;
        };
        std::vector<Sequence> sequences;
        // Kept in a variable because items() refers to the object it is called on, and a temporary
        // would be gone while the loop runs.
        const json namesTable = repeat.value("names", json::object());
        for (const auto& [name, range] : namesTable.items()) {
            // The start is resolved with the outer names, so "{i}" turns into the enclosing
            // repeat's number. A range of the wrong shape gives null, which fails the next test
            // before range[1] is read.
            const json start =
                range.is_array() && range.size() == 2 ? ResolveIncludes(range[0], outer, depth) : json();
            if (!start.is_number_integer() || !range[1].is_number_integer()) {
                problems_.push_back("the repeated name " + name + " needs [start, step] in whole numbers");
                return {};
            }
            sequences.push_back({name, start.get<int>(), range[1].get<int>()});
        }
        std::vector<json> copies;
        for (int i = 0; i < count; ++i) {
            // Each copy starts from the outer names, and a sequence of the same name hides the
            // outer one. With [10, 5] and a count of 3, the copies get 10, 15 and 20.
            Names names = outer;
            for (const Sequence& sequence : sequences)
                names[sequence.name] = sequence.start + i * sequence.step;
            // Wrapped in a list so that a node that is itself a repeat is expanded too, adding all
            // its copies here.
            json wrapped = json::array({item["node"]});
            for (auto& copy : ResolveIncludes(wrapped, names, depth)) copies.push_back(std::move(copy));
        }
        return copies;
    }

    // Names given in "with" win over the part's defaults, which win over the outer names. If the
    // outer size is 3 and the part's default is 1, the part sees 1 unless the include passes
    // "size": "{size}", which gives it 3.
    json ResolveInclude(const json& node, const Names& outer, int depth) {
        const std::string part = node["include"].is_string() ? node["include"].get<std::string>() : "";
        std::optional<json> included = depth < kMaxIncludeDepth ? ReadFile(part) : std::nullopt;
        if (!included || !included->is_object()) {
            problems_.push_back("the part " + part + " cannot be included");
            // An empty object stands in for the part, so the node keeps its own fields and the
            // rest of the screen still loads.
            included = json::object();
        }
        Names names = outer;
        if (included->contains("defaults")) {
            for (const auto& [key, value] : (*included)["defaults"].items()) names[key] = value;
            included->erase("defaults");
        }
        const json withTable = node.value("with", json::object());
        for (const auto& [key, value] : withTable.items())
            names[key] = value.is_string() ? ExpandString(value.get<std::string>(), outer) : value;
        // Only entering a part adds to the depth; the part's content sees the combined names,
        // while the node's own fields below see only the outer ones.
        json resolved = ResolveIncludes(*included, names, depth + 1);
        json own = node;
        own.erase("include");
        own.erase("with");
        // The node's own fields are laid over the part as a JSON merge patch: objects merge, null
        // removes a field, and a list replaces the part's list whole.
        resolved.merge_patch(ResolveIncludes(own, outer, depth));
        return resolved;
    }

    const PackedData& packed_;
    const Look& look_;
    std::vector<std::string>& problems_;
};

// The node at "Top/Child/Grandchild" of the tree, by names.
json* NodeAt(json& objects, std::string_view path) {
    json* level = &objects;
    json* node = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        node = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one is
        // taken.
        for (auto& child : *level)
            if (child.is_object() && child.value("name", "") == name) node = &child;
        if (!node) return nullptr;
        // For "Top/Child" the first round finds Top and leaves "Child"; the next finds Child and
        // leaves nothing, which ends the search.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!path.empty()) {
            if (!node->contains("children")) return nullptr;
            level = &(*node)["children"];
        }
    }
    return node;
}

void ApplyOverrides(json& objects, const json& overrides, std::vector<std::string>& problems) {
    const json objectsTable = overrides.value("objects", json::object());
    for (const auto& [path, change] : objectsTable.items()) {
        json* node = NodeAt(objects, path);
        if (!node) {
            problems.push_back("the look's changes name no object " + path);
            continue;
        }
        // Works on a copy because "append" is an instruction and must be removed before the merge,
        // or it would become a field of the node. It exists because a merge patch can only replace
        // a list, not extend it.
        json patch = change;
        if (patch.contains("append")) {
            json& children = (*node)["children"];
            if (!children.is_array()) children = json::array();
            for (const auto& child : patch["append"]) children.push_back(child);
            patch.erase("append");
        }
        node->merge_patch(patch);
    }
}

}  // namespace

LayoutTree LayoutTree::Load(const PackedData& packed, const std::string& layout, const Look& look,
                            bool upright, bool browser) {
    LayoutTree tree;
    TreeReader reader(packed, look, tree.problems);
    std::optional<json> base = reader.ReadFile(layout);
    if (!base || !base->value("objects", json()).is_array()) {
        tree.problems.push_back("Screens/" + layout + ".json is missing or holds no objects");
        return tree;
    }
    json objects = reader.ResolveIncludes((*base)["objects"], {}, 0);
    // Applied in this order, so a later file wins: if the look and the upright file both set a
    // field, the upright value stays. An empty entry means that the file does not apply.
    const std::string changes[] = {look.name, browser ? kBrowserFolder : "", upright ? kUprightFolder : ""};
    for (const std::string& folder : changes)
        if (std::optional<json> overrides =
                folder.empty() ? std::nullopt : reader.ReadFile(folder + "/" + layout))
            ApplyOverrides(objects, reader.ResolveIncludes(*overrides, {}, 0), tree.problems);
    // Done after all changes, so names of the look used in the change files are filled in as well.
    tree.objects = reader.ExpandLookNames(objects);
    return tree;
}

}  // namespace jw
