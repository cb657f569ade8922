/*
 * Appends JSON strings and name-value members to the end of a caller's text, without building any
 * tree. Both member overloads write the quoted name and colon first, then the value; commas and
 * braces are left to the caller.
 */
#include "platform/codec/JsonText.h"

#include <charconv>
#include <cstdint>

namespace jw {

namespace {

void AppendControlEscape(std::string& out, char c) {
    constexpr std::string_view kHex = "0123456789abcdef";
    switch (c) {
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out.push_back(kHex[static_cast<uint8_t>(c) >> 4]);
            out.push_back(kHex[static_cast<uint8_t>(c) & 0xf]);
    }
}

// Member names are the records' own, with nothing to escape.
void AppendName(std::string& out, std::string_view name) {
    out.push_back('"');
    out.append(name);
    out += "\":";
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<uint8_t>(c) < 0x20) {
            AppendControlEscape(out, c);
        } else {
            // Bytes from 0x80 up, the parts of multi-byte UTF-8 characters, pass through
            // unchanged; the unsigned comparison above keeps them from counting as control
            // characters.
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void AppendJsonMember(std::string& out, std::string_view name, int value) {
    AppendName(out, name);
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits and its
    // error code needs no check.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendJsonMember(std::string& out, std::string_view name, std::string_view text) {
    AppendName(out, name);
    AppendJsonString(out, text);
}

}  // namespace jw
