/*
 * Computes SHA-1 over bytes that arrive in pieces, and builds HMAC and PBKDF2 on it. Add gathers
 * input into 64-byte blocks and hands full ones to Compress, which folds them into the five-word
 * state; Finish pads through Add and then reads the state out. KeyedSha1 holds two hashes that
 * have absorbed the key pads and copies them per message, which works because Sha1 is a plain
 * value. Pbkdf2HmacSha1 prepares one KeyedSha1 and reuses it for its whole run.
 */
#include "online/Sha1.h"

#include <algorithm>

namespace jw {

namespace {

// `bits` must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t RotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

uint32_t BigEndianWord(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// HMAC's key pads, already run through SHA-1's first block, so that PBKDF2's thousands of rounds each cost
// two compressions per HMAC instead of four.
struct KeyedSha1 {
    Sha1 inner;
    Sha1 outer;

    explicit KeyedSha1(std::span<const uint8_t> key) {
        std::array<uint8_t, Sha1::kBlockBytes> block{};
        // A key over 64 bytes is replaced by its 20-byte digest; one of up to 64 bytes is used as
        // it is, with zeros after it.
        if (key.size() > Sha1::kBlockBytes) {
            const Sha1::Digest shortened = Sha1::Of(key);
            std::copy(shortened.begin(), shortened.end(), block.begin());
        } else {
            std::copy(key.begin(), key.end(), block.begin());
        }
        std::array<uint8_t, Sha1::kBlockBytes> pad{};
        for (size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x36;
        // A pad is exactly one block, so Add compresses it at once and leaves nothing pending.
        inner.Add(pad);
        for (size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x5c;
        outer.Add(pad);
    }

    Sha1::Digest Mac(std::span<const uint8_t> message) const {
        // Works on copies, so the prepared hashes stay at the state just after the pad and can
        // serve the next message.
        Sha1 innerHash = inner;
        innerHash.Add(message);
        Sha1 outerHash = outer;
        outerHash.Add(innerHash.Finish());
        return outerHash.Finish();
    }
};

}  // namespace

void Sha1::Add(std::span<const uint8_t> bytes) {
    totalBytes_ += bytes.size();
    while (!bytes.empty()) {
        // pendingBytes_ is below 64 whenever this is reached, so at least one byte is taken and
        // the loop ends. 100 bytes into an empty hash compress one block and leave 36 pending.
        const size_t taken = std::min(bytes.size(), kBlockBytes - pendingBytes_);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken),
                  pending_.begin() + static_cast<std::ptrdiff_t>(pendingBytes_));
        pendingBytes_ += taken;
        bytes = bytes.subspan(taken);
        if (pendingBytes_ == kBlockBytes) {
            Compress(pending_.data());
            pendingBytes_ = 0;
        }
    }
}

Sha1::Digest Sha1::Finish() {
    // Taken before the padding, because Add counts the padding bytes in totalBytes_ too.
    const uint64_t bitLength = totalBytes_ * 8;
    const uint8_t marker = 0x80;
    Add(std::span(&marker, 1));
    // Zeros run until 56 bytes are pending, which leaves room for the length. After a 60-byte
    // message the marker makes 61, so three zeros complete that block and 56 more start another.
    const uint8_t zero = 0;
    while (pendingBytes_ != kBlockBytes - 8) Add(std::span(&zero, 1));
    std::array<uint8_t, 8> length{};
    for (size_t i = 0; i < length.size(); ++i) length[i] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    // These eight bytes fill the block and trigger the last Compress, so the state must not be
    // read before this.
    Add(length);
    Digest digest{};
    for (size_t word = 0; word < state_.size(); ++word)
        for (size_t byte = 0; byte < 4; ++byte)
            digest[word * 4 + byte] = static_cast<uint8_t>(state_[word] >> (24 - 8 * byte));
    return digest;
}

Sha1::Digest Sha1::Of(std::span<const uint8_t> bytes) {
    Sha1 hash;
    hash.Add(bytes);
    return hash.Finish();
}

void Sha1::Compress(const uint8_t* block) {
    std::array<uint32_t, 80> schedule{};
    for (size_t i = 0; i < 16; ++i) schedule[i] = BigEndianWord(block + 4 * i);
    for (size_t i = 16; i < 80; ++i)
        schedule[i] = RotateLeft(schedule[i - 3] ^ schedule[i - 8] ^ schedule[i - 14] ^ schedule[i - 16], 1);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
    for (size_t i = 0; i < 80; ++i) {
        uint32_t mix = 0;
        uint32_t constant = 0;
        if (i < 20) {
            mix = (b & c) | (~b & d);
            constant = 0x5A827999;
        } else if (i < 40) {
            mix = b ^ c ^ d;
            constant = 0x6ED9EBA1;
        } else if (i < 60) {
            mix = (b & c) | (b & d) | (c & d);
            constant = 0x8F1BBCDC;
        } else {
            mix = b ^ c ^ d;
            constant = 0xCA62C1D6;
        }
        const uint32_t next = RotateLeft(a, 5) + mix + e + constant + schedule[i];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    // Adding to the old state, modulo 2^32, carries the earlier blocks into the result.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
}

Sha1::Digest HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> message) {
    return KeyedSha1(key).Mac(message);
}

std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    int rounds, size_t length) {
    const KeyedSha1 mac(password);
    std::vector<uint8_t> derived;
    // Blocks are numbered from 1, and the number follows the salt as four big-endian bytes. A
    // length of 32 takes 20 bytes from block 1 and 12 from block 2; a length of 0 gives an empty
    // result.
    for (uint32_t blockNumber = 1; derived.size() < length; ++blockNumber) {
        std::vector<uint8_t> first(salt.begin(), salt.end());
        for (int shift = 24; shift >= 0; shift -= 8)
            first.push_back(static_cast<uint8_t>(blockNumber >> shift));
        Sha1::Digest round = mac.Mac(first);
        Sha1::Digest block = round;
        for (int i = 1; i < rounds; ++i) {
            // The next round is fed the previous MAC, not the XOR gathered in `block`. The first
            // round is done above, so this starts at 1.
            round = mac.Mac(round);
            for (size_t j = 0; j < block.size(); ++j) block[j] ^= round[j];
        }
        const size_t taken = std::min(block.size(), length - derived.size());
        derived.insert(derived.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    return derived;
}

}  // namespace jw
