/*
 * Copies members of a JSON object into a record's int, text and list fields. Each ReadMember looks
 * its member up through FindMember, checks the type and assigns last, so a read that throws leaves
 * that field as it was.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// Reading the result records back member by member name, as they were written: a member that is absent keeps
// the record's default, one that is present with another type makes the whole file unreadable.

inline const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view name) {
    // Without this check a record that is, say, a plain number would pass for one with no members,
    // because find() on a non-object finds nothing.
    if (!object.is_object()) throw std::runtime_error("a result record is not a JSON object");
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

inline bool FitsInInt(const nlohmann::ordered_json& number) {
    // Large unsigned values are compared before any signed read: 18446744073709551615 read as
    // int64_t would come out as -1 and seem to fit.
    if (number.is_number_unsigned()) return number.get<uint64_t>() <= std::numeric_limits<int>::max();
    // Numbers stored as floating point are refused, even a whole one such as 12.0.
    if (!number.is_number_integer()) return false;
    int64_t value = number.get<int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

inline void ReadMember(const nlohmann::ordered_json& object, std::string_view name, int& field) {
    const nlohmann::ordered_json* member = FindMember(object, name);
    if (member == nullptr) return;
    if (!FitsInInt(*member))
        throw std::runtime_error("member " + std::string(name) + " is not a whole number");
    // The range is already checked, so the narrowing loses nothing.
    field = static_cast<int>(member->get<int64_t>());
}

inline void ReadMember(const nlohmann::ordered_json& object, std::string_view name, std::string& field) {
    const nlohmann::ordered_json* member = FindMember(object, name);
    if (member == nullptr) return;
    if (!member->is_string()) throw std::runtime_error("member " + std::string(name) + " is not a text");
    field = member->get<std::string>();
}

template <typename Record>
void ReadMember(const nlohmann::ordered_json& object, std::string_view name, std::vector<Record>& field) {
    const nlohmann::ordered_json* member = FindMember(object, name);
    if (member == nullptr) return;
    if (!member->is_array()) throw std::runtime_error("member " + std::string(name) + " is not a list");
    // Converts each element through Record's own JSON conversion; if one throws, the old list
    // stays.
    field = member->get<std::vector<Record>>();
}

}  // namespace jw
