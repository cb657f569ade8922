/*
 * Expands a key into round keys at construction, then runs 32-byte blocks through the Rijndael
 * rounds in either direction. The helpers change a block in place; EncryptBlock applies them in
 * one order, and DecryptBlock undoes them in the opposite order with the inverse table, shifts and
 * matrix. Both read the same round keys and the same S-boxes, which are computed on first use.
 * Blocks are not chained here, so equal blocks under one key give equal results.
 */
#include "online/Rijndael256.h"

#include <algorithm>
#include <stdexcept>

namespace jw {

namespace {

constexpr int kColumns = 8;
// Row r moves left by this many columns, for a block of eight columns.
constexpr std::array<int, 4> kRowShift = {0, 1, 3, 4};

// Doubles in GF(2^8): a bit shifted out at the top is folded back as 0x1b, so 0x57 gives 0xae, and
// 0xae gives 0x5c ^ 0x1b = 0x47.
uint8_t Times2(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = Times2(a))
        if (b & 1) product ^= a;
    return product;
}

// The S-box from its definition: the multiplicative inverse in GF(2^8) followed by the affine map.
struct SubstitutionTables {
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
    SubstitutionTables() {
        for (int x = 0; x < 256; ++x) {
            // Zero has no inverse and keeps 0, so forward[0] is 0x63.
            uint8_t inverted = 0;
            for (int y = 1; y < 256 && x != 0; ++y)
                if (Multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1)
                    inverted = static_cast<uint8_t>(y);
            uint8_t s = inverted;
            uint8_t result = 0x63;
            // XORs the inverse with its rotations by 0 to 4 bits. For x = 1 that is 0x1f, and with
            // 0x63 the entry becomes 0x7c.
            for (int turn = 0; turn < 5; ++turn) {
                result ^= s;
                s = static_cast<uint8_t>((s << 1) | (s >> 7));
            }
            forward[x] = result;
            inverse[result] = static_cast<uint8_t>(x);
        }
    }
};

const SubstitutionTables& Tables() {
    static const SubstitutionTables tables;
    return tables;
}

using Block = Rijndael256::Block;
// The state is column by column: byte 4 * c + r is row r of column c.
uint8_t& At(Block& state, int row, int column) {
    return state[4 * column + row];
}

void AddRoundKey(Block& state, const Block& key) {
    for (size_t i = 0; i < state.size(); ++i) state[i] ^= key[i];
}

void Substitute(Block& state, const std::array<uint8_t, 256>& box) {
    for (uint8_t& byte : state) byte = box[byte];
}

void ShiftRows(Block& state, bool inverse) {
    Block shifted = state;
    for (int row = 1; row < 4; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Forward, row 2 of column 6 comes from column (6 + 3) % 8 = 1; the inverse brings it
            // back from (1 - 3 + 8) % 8 = 6. Adding kColumns keeps the left side of % from going
            // negative.
            int from = inverse ? (column - kRowShift[row] + kColumns) % kColumns
                               : (column + kRowShift[row]) % kColumns;
            At(shifted, row, column) = At(state, row, from);
        }
    state = shifted;
}

void MixColumns(Block& state, const std::array<uint8_t, 4>& matrixRow) {
    for (int column = 0; column < kColumns; ++column) {
        std::array<uint8_t, 4> in{};
        for (int row = 0; row < 4; ++row) in[row] = At(state, row, column);
        for (int row = 0; row < 4; ++row) {
            uint8_t out = 0;
            // Row r of the matrix is matrixRow rotated right by r: row 1 of kMix is 1, 2, 3, 1.
            // The products read the copy in `in`, because the column is overwritten along the way.
            for (int k = 0; k < 4; ++k) out ^= Multiply(matrixRow[(k - row + 4) % 4], in[k]);
            At(state, row, column) = out;
        }
    }
}

constexpr std::array<uint8_t, 4> kMix = {2, 3, 1, 1};
// The inverse of kMix's matrix: first row by first column is 2*14 ^ 3*9 ^ 1*13 ^ 1*11 = 1.
constexpr std::array<uint8_t, 4> kUnmix = {14, 11, 13, 9};

}  // namespace

Rijndael256::Rijndael256(std::span<const uint8_t> key) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw std::invalid_argument("a Rijndael key is 16, 24 or 32 bytes");
    const int keyWords = static_cast<int>(key.size() / 4);
    // Eight columns outweigh a shorter key, so the three key sizes all give 14 rounds, 15 round
    // keys and 120 words.
    rounds_ = std::max(keyWords, kColumns) + 6;
    const int totalWords = kColumns * (rounds_ + 1);

    std::vector<std::array<uint8_t, 4>> words(totalWords);
    for (int i = 0; i < keyWords; ++i)
        for (int b = 0; b < 4; ++b) words[i][b] = key[4 * i + b];
    uint8_t roundConstant = 1;
    const auto& box = Tables().forward;
    for (int i = keyWords; i < totalWords; ++i) {
        std::array<uint8_t, 4> word = words[i - 1];
        if (i % keyWords == 0) {
            word = {static_cast<uint8_t>(box[word[1]] ^ roundConstant), box[word[2]], box[word[3]],
                    box[word[0]]};
            // A 16-byte key passes here 29 times, so the constant outgrows a byte and needs
            // Times2's reduction rather than a plain shift.
            roundConstant = Times2(roundConstant);
        } else if (keyWords > 6 && i % keyWords == 4) {
            for (uint8_t& b : word) b = box[b];
        }
        for (int b = 0; b < 4; ++b) words[i][b] = words[i - keyWords][b] ^ word[b];
    }
    roundKeys_.resize(rounds_ + 1);
    for (int i = 0; i < totalWords; ++i)
        for (int b = 0; b < 4; ++b) roundKeys_[i / kColumns][4 * (i % kColumns) + b] = words[i][b];
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& plain) const {
    Block state = plain;
    AddRoundKey(state, roundKeys_[0]);
    for (int round = 1; round <= rounds_; ++round) {
        Substitute(state, Tables().forward);
        ShiftRows(state, false);
        // The last round has no mixing; DecryptBlock skips it for the same round.
        if (round != rounds_) MixColumns(state, kMix);
        AddRoundKey(state, roundKeys_[round]);
    }
    return state;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& cipher) const {
    Block state = cipher;
    for (int round = rounds_; round >= 1; --round) {
        AddRoundKey(state, roundKeys_[round]);
        if (round != rounds_) MixColumns(state, kUnmix);
        ShiftRows(state, true);
        Substitute(state, Tables().inverse);
    }
    AddRoundKey(state, roundKeys_[0]);
    return state;
}

}  // namespace jw
