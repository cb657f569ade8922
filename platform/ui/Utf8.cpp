#include "platform/ui/Utf8.h"

namespace jw {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence that `lead` starts, or 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Decodes one character at `at`, moving `at` past it. A sequence cut short reads as one replacement
// character for the bytes it has.
char32_t DecodeOne(std::string_view text, size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    size_t length = SequenceLength(lead);
    if (length == 0) {
        ++at;
        return kReplacement;
    }
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codepoint = lead & kLeadMask[length];
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            at += i;
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    at += length;
    return codepoint;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) decoded.push_back(DecodeOne(text, at));
    return decoded;
}

void AppendUtf8(std::string& text, char32_t codepoint) {
    if (codepoint > 0x10FFFF) codepoint = kReplacement;
    if (codepoint < 0x80) {
        text.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) DecodeOne(text, at);
    return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken) DecodeOne(text, at);
    return text.substr(0, at);
}

void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    size_t start = text.size() - 1;
    // Step back over at most three continuation bytes to the lead byte of the last character.
    while (start > 0 && text.size() - start < 4 && IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    size_t end = start;
    DecodeOne(text, end);
    // A stray continuation byte is a character of its own; keep what precedes it.
    text.erase(end == text.size() ? start : text.size() - 1);
}

}  // namespace jw
