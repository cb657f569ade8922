/*
 * Keeps typed settings in a map and mirrors them to a JSON file. The constructor loads the file,
 * setters and deletions change just the map, and Save writes the whole map out. Loading judges
 * each entry by itself, so one damaged value costs that key and not the rest. The type tag written
 * by Save is what ReadEntry checks, so the two must change together.
 */
#include "platform/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

using nlohmann::json;

// On disk: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"string": "x"}}, so a value's type survives.
SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

namespace {

// One stored value, or nothing when it is not of the store's form: a number outside int or float would
// otherwise wrap or be undefined, so it is refused like any other damage.
std::optional<SettingsStore::Value> ReadEntry(const json& entry) {
    // Exactly one member is allowed: with two, such as an int and a float, it would be unclear
    // which one counts.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& type = entry.begin().key();
    const json& value = entry.front();
    if (type == "int" && value.is_number_integer()) {
        // The parser stores non-negative numbers as unsigned, so these are compared as uint64_t;
        // reading a huge one as int64_t first could turn it negative and let it pass. 2147483647
        // fits, 2147483648 is refused.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) return static_cast<int>(value.get<int64_t>());
    } else if (type == "float" && value.is_number()) {
        // Any JSON number will do here, so a hand-written 1 is read as 1.0. The range is checked
        // as a double, before narrowing: 1e39 is refused.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
            return static_cast<float>(number);
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

void SettingsStore::Load() {
    auto text = ReadWholeFile(file_);
    // A missing or empty file is a normal first start, not damage: nothing is logged or set aside.
    if (!text || text->empty()) return;
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        DebugLog(
            "Settings file " + file_.string() +
            " is damaged (it is not a record of settings); it is set aside and the settings start empty");
        SetFileAside(file_, ".bad");
        return;
    }
    std::vector<std::string> damagedKeys;
    for (const auto& [key, entry] : document.items()) {
        if (auto value = ReadEntry(entry))
            values_[key] = std::move(*value);
        else
            damagedKeys.push_back(key);
    }
    if (damagedKeys.empty()) return;
    std::string keys;
    for (const std::string& key : damagedKeys) keys += (keys.empty() ? "" : ", ") + key;
    // Saving depends on the set-aside having worked; otherwise the write would replace the only
    // copy of the damaged values.
    DebugLog("Settings file " + file_.string() + " has damaged values (" + keys +
             "); it is set aside and the other settings are kept");
    // The readable settings are written back at once, so that they do not depend on the next save.
    if (SetFileAside(file_, ".bad")) Save();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // This replaces the value's type too: a key that held a string is an int from now on.
    values_[std::string(key)] = value;
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}
void SettingsStore::SetString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A value of another type gives the default, with no conversion: 2 stored by SetInt is not
    // found by GetFloat.
    if (auto* value = std::get_if<int>(&found->second)) return *value;
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (auto* value = std::get_if<float>(&found->second)) return *value;
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    if (auto* value = std::get_if<std::string>(&found->second)) return *value;
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void SettingsStore::DeleteAll() {
    values_.clear();
}

bool SettingsStore::Save() {
    // A store without a file lives in memory only, and saving it counts as a success.
    if (file_.empty()) return true;
    json document = json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The double braces make an object with one member, {"int": 5} for the int 5.
                if constexpr (std::is_same_v<T, int>) document[key] = {{"int", v}};
                if constexpr (std::is_same_v<T, float>) document[key] = {{"float", v}};
                if constexpr (std::is_same_v<T, std::string>) document[key] = {{"string", v}};
            },
            entry.second);
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handling would throw
    // in the middle of a save.
    return WriteFileAtomically(file_, document.dump(1, ' ', false, json::error_handler_t::replace));
}

}  // namespace jw
