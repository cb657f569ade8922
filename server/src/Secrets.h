#pragma once

#include <string>
#include <string_view>

namespace jw::server {

// Call once before any other function here (safe to call again).
void InitializeSecrets();

// Argon2id in libsodium's string form (salt and cost inside). At most a few hashes run at once, since
// each takes 64 MiB.
std::string HashPassword(std::string_view password);
bool VerifyPassword(const std::string& hash, std::string_view password);

// bytes of cryptographic randomness as lower-case hex.
std::string RandomHex(size_t bytes);
// SHA-256 as hex: session and recovery tokens are stored only this way, so a copy of the database
// opens no session.
std::string TokenHash(std::string_view token);

}  // namespace jw::server
