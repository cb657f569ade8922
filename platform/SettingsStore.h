#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace jw {

// A key of the store with the type of its value and what it reads as while it is not set, so that the name
// and the default of a setting are written once.
template <typename T>
struct SettingKey {
    std::string_view name;
    T defaultValue;
};
using IntSetting = SettingKey<int>;
using StringSetting = SettingKey<std::string_view>;

// The engine's small key-value store of ints, floats and strings. Writes stay in memory until Save(), which
// replaces the file whole. A damaged file is logged, set aside and read as empty, so the game goes on.
class SettingsStore {
  public:
    using Value = std::variant<int, float, std::string>;

    SettingsStore() = default;
    explicit SettingsStore(std::filesystem::path file);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int Get(const IntSetting& key) const { return GetInt(key.name, key.defaultValue); }
    std::string Get(const StringSetting& key) const { return GetString(key.name, key.defaultValue); }
    void Set(const IntSetting& key, int value) { SetInt(key.name, value); }
    void Set(const StringSetting& key, std::string value) { SetString(key.name, std::move(value)); }
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    bool Save();

    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace jw
