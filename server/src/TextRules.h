#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jw::server {

constexpr size_t kMinPasswordCharacters = 6;
constexpr size_t kMaxPasswordBytes = 512;

// Characters (code points) of UTF-8 text; the JSON reader has already refused text that is not UTF-8.
size_t CountCharacters(std::string_view text);

// A loose check that mail can be delivered to an address: something, "@", a domain with a dot, no spaces or
// control characters, at most 254 bytes. The game checks its own, stricter pattern before it sends.
bool IsPlausibleEmail(std::string_view email);

// Addresses are one account whatever the letter case.
std::string EmailKey(std::string_view email);

}  // namespace jw::server
