/*
 * Reads the table of looks from JSON and answers lookups by name. LookTable::Load builds one Look
 * from the shared entries, copies it for each look and lays that look's own entries over the copy,
 * so a lookup needs no second search in the shared ones. A look without a known game type or style
 * is logged and skipped while the others still load.
 */
#include "screens/looks/LookTable.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace jw {

namespace {

using nlohmann::json;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The comparison is exact, capitals included, and a value left out of the list isn't found even if
// the enum has it.
template <typename Enum>
std::optional<Enum> EnumByName(std::string_view name, std::initializer_list<Enum> values) {
    for (Enum value : values)
        if (NameOf(value) == name) return value;
    return std::nullopt;
}

// Reads the "names", "colors" and "layers" of one entry over what `look` already has.
void ReadEntries(const json& entry, Look& look) {
    // The copy needs a named variable: items() refers to the object it is called on, and a
    // temporary could be gone when the loop runs.
    const json namesTable = entry.value("names", json::object());
    for (const auto& [key, value] : namesTable.items())
        if (value.is_string()) look.names[key] = value.get<std::string>();
    const json colorsTable = entry.value("colors", json::object());
    for (const auto& [key, value] : colorsTable.items()) {
        auto color = value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
        if (color) {
            look.colors[key] = *color;
        } else {
            DebugLog("Looks: the colour " + key + " is not #RRGGBB or #RRGGBBAA");
        }
    }
    const json layersTable = entry.value("layers", json::object());
    for (const auto& [key, value] : layersTable.items())
        if (value.is_number_integer()) look.layers[key] = value.get<int>();
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    // A length of 7 or 9 guarantees whole digit pairs, so hex[i + 1] below stays in range.
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // #FF8000 gives 255, 128 and 0, and alpha keeps its preset 255.
    for (size_t i = 1, byte = 0; i < hex.size(); i += 2, ++byte) {
        auto high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes[byte] = static_cast<uint8_t>(*high * 16 + *low);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<std::string> Look::Name(std::string_view key) const {
    // "look" and "style" come from the fields, so table names with these keys have no effect here.
    if (key == "look") return name;
    if (key == "style") return std::string(NameOf(style));
    auto found = names.find(key);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::optional<Color> Look::ColorOf(std::string_view nameOrHex) const {
    if (auto hex = ParseHexColor(nameOrHex)) return hex;
    auto found = colors.find(nameOrHex);
    if (found == colors.end()) return std::nullopt;
    return found->second;
}

LookTable LookTable::Load(const PackedData& packed) {
    LookTable table;
    auto text = packed.ReadText(FILE);
    if (!text) {
        DebugLog("Looks: " + FILE + " not found");
        return table;
    }
    // With exceptions turned off, damaged text gives a value that isn't an object, which the next
    // check catches.
    json document = json::parse(*text, nullptr, false);
    // The object test must come first, as value() throws on anything else.
    if (!document.is_object() || !document.value("looks", json()).is_object()) {
        DebugLog("Looks: " + FILE + " is not a table of looks");
        return table;
    }
    Look shared;
    ReadEntries(document, shared);
    for (const auto& [name, entry] : document["looks"].items()) {
        Look look = shared;
        look.name = name;
        auto gameType = EnumByName(entry.value("gameType", ""), {GameTypes::classic, GameTypes::remastered,
                                                                 GameTypes::barnyard, GameTypes::armahjong});
        auto style =
            EnumByName(entry.value("style", ""), {Styles::remastered, Styles::classic, Styles::barnyard});
        if (!gameType || !style) {
            DebugLog("Looks: the look " + name + " needs a gameType and a style");
            continue;
        }
        look.gameType = *gameType;
        look.style = *style;
        // Runs after the copy of the shared entries, so a key in both takes the look's value.
        ReadEntries(entry, look);
        table.looks_[name] = std::move(look);
    }
    return table;
}

// The pointer leads into the table's own map, so it must not outlive the table.
const Look* LookTable::Find(std::string_view name) const {
    auto found = looks_.find(name);
    return found == looks_.end() ? nullptr : &found->second;
}

}  // namespace jw
