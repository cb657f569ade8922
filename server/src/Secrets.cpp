/*
 * Wraps libsodium for password hashes, random tokens and token digests. Both password functions
 * hold one of four process-wide slots while Argon2 runs, so a fifth caller blocks until a slot is
 * released. The random and SHA-256 helpers take no slot and share the hex conversion.
 */
#include "server/src/Secrets.h"

#include <sodium.h>

#include <semaphore>
#include <stdexcept>
#include <vector>

namespace jw::server {
namespace {

std::counting_semaphore<64>& HashSlots() {
    static std::counting_semaphore<64> slots(4);
    return slots;
}

// Releasing in the destructor gives the slot back on the throw in HashPassword too.
struct SlotGuard {
    SlotGuard() { HashSlots().acquire(); }
    ~SlotGuard() { HashSlots().release(); }
};

std::string ToHex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating zero, so the buffer has one extra character that is
    // dropped below: 32 bytes need 65 and leave 64.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

void InitializeSecrets() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string HashPassword(std::string_view password) {
    SlotGuard slot;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
    SlotGuard slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return ToHex(buffer.data(), buffer.size());
}

std::string TokenHash(std::string_view token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return ToHex(digest, sizeof digest);
}

}  // namespace jw::server
