#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace jw {

// Rijndael with a 256-bit block (eight columns; AES is the 128-bit-block member of the family) and a key of
// 128, 192 or 256 bits. The stored credentials were written with it, so it is kept as the cipher was
// published, with its own row shifts (0, 1, 3, 4) for eight columns.
class Rijndael256 {
  public:
    static constexpr size_t kBlockBytes = 32;
    using Block = std::array<uint8_t, kBlockBytes>;

    // The key must be 16, 24 or 32 bytes; another length throws std::invalid_argument.
    explicit Rijndael256(std::span<const uint8_t> key);

    Block EncryptBlock(const Block& plain) const;
    Block DecryptBlock(const Block& cipher) const;

  private:
    int rounds_ = 0;
    std::vector<Block> roundKeys_;  // rounds_ + 1 keys, one block each
};

}  // namespace jw
