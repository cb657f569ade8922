/*
 * Converts text between UTF-8 and UTF-16 little-endian bytes held in a std::string. Each direction
 * has a short path for ASCII and passes other characters through a codepoint, splitting or joining
 * surrogate pairs on the way. Bytes are composed and taken apart by shifts, so the result does not
 * depend on the machine's byte order.
 */
#include "platform/codec/Utf16.h"

#include <cstdint>
#include <stdexcept>

#include "platform/ui/Utf8.h"

namespace jw {

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char16_t kHighSurrogateStart = 0xD800;
constexpr char16_t kLowSurrogateStart = 0xDC00;
constexpr char16_t kSurrogateEnd = 0xDFFF;

void AppendUnit(std::string& bytes, char16_t unit) {
    bytes.push_back(static_cast<char>(unit & 0xff));
    bytes.push_back(static_cast<char>(unit >> 8));
}

// `index` counts units, not bytes. The unsigned casts keep a byte such as 0xE9 from being
// sign-extended over the other half.
char16_t UnitAt(std::string_view bytes, size_t index) {
    return static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * index]) |
                                 (static_cast<uint8_t>(bytes[2 * index + 1]) << 8));
}

bool IsAscii(char c) {
    return static_cast<uint8_t>(c) < 0x80;
}

void AppendCodepoint(std::string& bytes, char32_t codepoint) {
    if (codepoint < kFirstSupplementary) {
        AppendUnit(bytes, static_cast<char16_t>(codepoint));
        return;
    }
    // The 20-bit offset is split into two halves of ten bits. U+1F600 has the offset 0xF600, which
    // gives 0xD83D and then 0xDE00.
    char32_t offset = codepoint - kFirstSupplementary;
    AppendUnit(bytes, static_cast<char16_t>(kHighSurrogateStart + (offset >> 10)));
    AppendUnit(bytes, static_cast<char16_t>(kLowSurrogateStart + (offset & 0x3ff)));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= kHighSurrogateStart && unit < kLowSurrogateStart;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= kLowSurrogateStart && unit <= kSurrogateEnd;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size() * 2);
    size_t i = 0;
    while (i < utf8.size()) {
        // The scores are almost all ASCII: those runs are widened in place, only the others take the decoder.
        size_t runEnd = i;
        while (runEnd < utf8.size() && IsAscii(utf8[runEnd])) ++runEnd;
        // The resize makes room for the whole ASCII run, and `written` then walks through it two
        // bytes at a time.
        size_t written = bytes.size();
        bytes.resize(written + 2 * (runEnd - i));
        for (; i < runEnd; ++i, written += 2) {
            bytes[written] = utf8[i];
            bytes[written + 1] = '\0';
        }
        while (runEnd < utf8.size() && !IsAscii(utf8[runEnd])) ++runEnd;
        // Every byte of a multi-byte character is 0x80 or above, so a run that ends at ASCII or at
        // the end of the text never splits one. The run is empty when the text ends in ASCII.
        for (char32_t codepoint : DecodeUtf8(utf8.substr(i, runEnd - i))) AppendCodepoint(bytes, codepoint);
        i = runEnd;
    }
    return bytes;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) throw std::runtime_error("UTF-16 text has an odd number of bytes");
    size_t units = bytes.size() / 2;
    // Written in place: at most three bytes for each unit, cut to size at the end.
    std::string utf8(units * 3, '\0');
    size_t written = 0;
    for (size_t i = 0; i < units; ++i) {
        char16_t unit = UnitAt(bytes, i);
        if (unit < 0x80) {
            utf8[written++] = static_cast<char>(unit);
            continue;
        }
        char32_t codepoint = unit;
        // A low surrogate met here has no partner before it, because a valid pair is consumed
        // whole below.
        if (IsLowSurrogate(unit)) throw std::runtime_error("UTF-16 text holds a lone low surrogate");
        if (IsHighSurrogate(unit)) {
            if (i + 1 == units || !IsLowSurrogate(UnitAt(bytes, i + 1)))
                throw std::runtime_error("UTF-16 text holds a lone high surrogate");
            // Advancing `i` here makes the loop skip the second half of the pair.
            char16_t low = UnitAt(bytes, ++i);
            codepoint =
                kFirstSupplementary + ((unit - kHighSurrogateStart) << 10) + (low - kLowSurrogateStart);
        }
        std::string sequence;
        AppendUtf8(sequence, codepoint);
        // Replaces as many bytes as it inserts, so the text keeps its length and nothing shifts. A
        // surrogate pair needs four bytes of the six set aside for its two units.
        utf8.replace(written, sequence.size(), sequence);
        written += sequence.size();
    }
    utf8.resize(written);
    return utf8;
}

}  // namespace jw
