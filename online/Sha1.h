#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace jw {

// SHA-1 and the two things the credential cipher builds on it: HMAC-SHA1 and the PBKDF2 key derivation.
// Our own, so that the desktop and the browser build (which has no OpenSSL) derive the same keys.
// SHA-1 is kept only because the stored credentials were written with keys derived this way.
class Sha1 {
  public:
    static constexpr size_t kDigestBytes = 20;
    static constexpr size_t kBlockBytes = 64;
    using Digest = std::array<uint8_t, kDigestBytes>;

    void Add(std::span<const uint8_t> bytes);
    // The digest of everything added; the object is spent afterwards.
    Digest Finish();

    static Digest Of(std::span<const uint8_t> bytes);

  private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 5> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<uint8_t, kBlockBytes> pending_{};
    size_t pendingBytes_ = 0;
    uint64_t totalBytes_ = 0;
};

Sha1::Digest HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> message);

// The first `length` bytes of PBKDF2 with HMAC-SHA1 as its pseudo-random function.
std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    int rounds, size_t length);

}  // namespace jw
