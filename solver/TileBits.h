/*
 * Packs tile indices into three 64-bit words, so set operations are a few word-wise instructions
 * and a copy needs no allocation. Set, Reset and Test address one bit; the operators and Without
 * build new sets and leave their operands alone. ForEach and First read members back in ascending
 * order.
 */
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace jw {

// A set of tile indices below 192, small enough to copy at every node of a search.
class TileBits {
  public:
    static constexpr int CAPACITY = 192;

    TileBits() = default;
    static TileBits Only(int index) {
        TileBits bits;
        bits.Set(index);
        return bits;
    }

    // The index must lie in 0 to 191, as nothing here checks it. Index 130 is word 2, bit 2. The
    // one is 64 bits wide because shifting an int that far would be undefined.
    void Set(int index) { words_[index >> 6] |= uint64_t{1} << (index & 63); }
    void Reset(int index) { words_[index >> 6] &= ~(uint64_t{1} << (index & 63)); }
    bool Test(int index) const { return (words_[index >> 6] >> (index & 63)) & 1; }
    bool Any() const { return (words_[0] | words_[1] | words_[2]) != 0; }
    bool Intersects(const TileBits& other) const {
        return (words_[0] & other.words_[0]) | (words_[1] & other.words_[1]) | (words_[2] & other.words_[2]);
    }
    // The lowest member; the set must not be empty.
    int First() const {
        for (int word = 0;; ++word) {
            if (words_[word] != 0) {
                return word * 64 + std::countr_zero(words_[word]);
            }
        }
    }
    int Count() const {
        return std::popcount(words_[0]) + std::popcount(words_[1]) + std::popcount(words_[2]);
    }
    TileBits operator&(const TileBits& other) const {
        return TileBits(
            {words_[0] & other.words_[0], words_[1] & other.words_[1], words_[2] & other.words_[2]});
    }
    TileBits operator|(const TileBits& other) const {
        return TileBits(
            {words_[0] | other.words_[0], words_[1] | other.words_[1], words_[2] | other.words_[2]});
    }
    TileBits Without(const TileBits& other) const {
        return TileBits(
            {words_[0] & ~other.words_[0], words_[1] & ~other.words_[1], words_[2] & ~other.words_[2]});
    }
    bool operator==(const TileBits&) const = default;

    // Calls visit(index) for every member, lowest first.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (int word = 0; word < 3; ++word) {
            // Walks a copy of the word, clearing its lowest set bit each round. A visitor that
            // resets members of this set may therefore still be handed one from the same word, so
            // it must test again, as ClearingOrder does.
            for (uint64_t bits = words_[word]; bits != 0; bits &= bits - 1) {
                visit(word * 64 + std::countr_zero(bits));
            }
        }
    }

    size_t Hash() const {
        uint64_t hash = words_[0] * 0x9E3779B97F4A7C15ull;
        // Multiplying carries bits only upwards, so each shift folds high bits back down before
        // the next word joins.
        hash = (hash ^ (hash >> 29) ^ words_[1]) * 0xBF58476D1CE4E5B9ull;
        hash = (hash ^ (hash >> 31) ^ words_[2]) * 0x94D049BB133111EBull;
        return static_cast<size_t>(hash ^ (hash >> 32));
    }

  private:
    explicit TileBits(std::array<uint64_t, 3> words) : words_(words) {}

    std::array<uint64_t, 3> words_{};
};

struct TileBitsHash {
    size_t operator()(const TileBits& bits) const { return bits.Hash(); }
};

}  // namespace jw
