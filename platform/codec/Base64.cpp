/*
 * Converts between bytes and Base64 text through a 24-bit group, three bytes on one side and four
 * 6-bit digits on the other. The decoder strips whitespace first, then counts the trailing
 * padding, so it knows the output size before it reads a digit. Its lookup table is built at
 * compile time from the alphabet the encoder indexes, which keeps both directions in step.
 */
#include "platform/codec/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace jw {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string WithoutWhitespace(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsWhitespace(c)) compact.push_back(c);
    return compact;
}

// Counts two at most: in "====" the first two signs stay among the digits, where the table lookup
// rejects them.
size_t PaddingLength(std::string_view compact) {
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    return padding;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < count ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // A last group of `count` bytes fills count + 1 digits and the rest become '='. The single
        // byte "M" (0x4D) gives "TQ==".
        for (size_t k = 0; k < 4; ++k)
            text.push_back(k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=');
    }
    return text;
}

std::string DecodeBase64(std::string_view text) {
    std::string compact = WithoutWhitespace(text);
    if (compact.size() % 4 != 0)
        throw std::runtime_error("Base64 text has a length that is not a multiple of 4");
    size_t padding = PaddingLength(compact);
    size_t digits = compact.size() - padding;
    // Two digits left over yield one byte and three yield two, since the division drops the spare
    // bits.
    std::string bytes(digits * 6 / 8, '\0');
    uint32_t group = 0;
    size_t written = 0;
    for (size_t i = 0; i < digits; ++i) {
        int8_t value = kDecodeTable[static_cast<uint8_t>(compact[i])];
        if (value == kNotInAlphabet)
            throw std::runtime_error("Base64 text holds a character outside its alphabet");
        // The group is not cleared between quartets: older digits move up and out, and the casts
        // below keep eight bits each.
        group = (group << 6) | static_cast<uint32_t>(value);
        if (i % 4 == 3) {
            bytes[written++] = static_cast<char>(group >> 16);
            bytes[written++] = static_cast<char>(group >> 8);
            bytes[written++] = static_cast<char>(group);
        }
    }
    // Three leftover digits hold 18 bits, two bytes and two spare bits, hence the shifts by 10 and
    // 2; two digits hold 12 bits, one byte and four spare.
    if (padding == 1) {
        bytes[written++] = static_cast<char>(group >> 10);
        bytes[written++] = static_cast<char>(group >> 2);
    } else if (padding == 2) {
        bytes[written++] = static_cast<char>(group >> 4);
    }
    return bytes;
}

}  // namespace jw
