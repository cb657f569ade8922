#include "platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

using nlohmann::json;

// On disk: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"string": "x"}}, so a value's type survives.
SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void SettingsStore::Load() {
    auto text = ReadWholeFile(file_);
    if (!text || text->empty()) return;
    try {
        json document = json::parse(*text);
        if (!document.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, Value, std::less<>> loaded;
        for (const auto& [key, entry] : document.items()) {
            if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry " + key);
            if (entry.contains("int") && entry["int"].is_number_integer())
                loaded[key] = entry["int"].get<int>();
            else if (entry.contains("float") && entry["float"].is_number())
                loaded[key] = entry["float"].get<float>();
            else if (entry.contains("string") && entry["string"].is_string())
                loaded[key] = entry["string"].get<std::string>();
            else
                throw std::runtime_error("bad entry " + key);
        }
        values_ = std::move(loaded);
    } catch (const std::exception& error) {
        DebugLog("Settings file " + file_.string() + " is damaged (" + error.what() +
                 "); it is set aside and the settings start empty");
        SetFileAside(file_, ".bad");
        values_.clear();
    }
}

void SettingsStore::SetInt(std::string_view key, int value) {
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
    if (file_.empty()) return true;
    json document = json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) document[key] = {{"int", v}};
                if constexpr (std::is_same_v<T, float>) document[key] = {{"float", v}};
                if constexpr (std::is_same_v<T, std::string>) document[key] = {{"string", v}};
            },
            entry.second);
    }
    return WriteFileAtomically(file_, document.dump(1, ' ', false, json::error_handler_t::replace));
}

}  // namespace jw
