/*
 * Counts UTF-8 characters, loosely checks e-mail addresses and folds their ASCII letters to lower
 * case, all without a locale.
 */
#include "server/src/TextRules.h"

namespace jw::server {

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool IsPlausibleEmail(std::string_view email) {
    if (email.size() < 3 || email.size() > 254) return false;
    for (unsigned char c : email)
        if (c <= ' ' || c == 0x7F) return false;
    size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view domain = email.substr(at + 1);
    size_t dot = domain.find('.');
    // The part before the "@" may have 64 bytes; "a@.org", "a@b." and "a@b..c" fail here.
    return at <= 64 && dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos;
}

std::string EmailKey(std::string_view email) {
    std::string key(email);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace jw::server
