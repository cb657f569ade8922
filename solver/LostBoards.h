#pragma once

#include <cstdint>
#include <vector>

#include "solver/TileBits.h"

namespace jw {

// The boards a search has found lost: the set of tiles left and the splits into pairs already ruled out. A
// board reached again by another order of moves is not searched twice, nor one with the same tiles left and
// more ruled out, which is lost as well. The hash is that of the tiles left alone. The table has a fixed
// size; when a bucket is full the board that cost the least search to prove lost makes way. A new search
// forgets the old one's boards without clearing memory; the first search makes the table. Whole sets are
// stored, so a hash collision can never give a wrong answer.
class LostBoards {
  public:
    static constexpr int DEFAULT_LOG2_ENTRIES = 20;

    explicit LostBoards(int log2Entries = DEFAULT_LOG2_ENTRIES);

    struct Key {
        TileBits remaining;
        TileBits refused;
        bool operator==(const Key&) const = default;
    };

    void BeginSearch();
    // A board known lost has the same tiles left and rules out no split that `key` allows. Gives the classes
    // stored with it (see Insert), or null when no such board is known.
    const TileBits* Find(const Key& key, uint64_t hash) const;
    // `effort` is the number of boards searched to find this one lost; `cause` the classes whose tiles
    // alone, without any other class, already make the board lost.
    void Insert(const Key& key, uint64_t hash, uint64_t effort, const TileBits& cause);

    size_t Bytes() const { return entries_.size() * sizeof(Entry); }

  private:
    static constexpr int WAYS = 4;

    struct Entry {
        Key key;
        TileBits cause;
        uint32_t effort = 0;
        uint32_t search = 0;
    };

    Entry* BucketOf(uint64_t hash) { return &entries_[(hash & bucketMask_) * WAYS]; }
    const Entry* BucketOf(uint64_t hash) const { return &entries_[(hash & bucketMask_) * WAYS]; }

    std::vector<Entry> entries_;
    uint64_t bucketMask_ = 0;
    // Entries of earlier searches count as empty; 0 is never a search's number.
    uint32_t search_ = 0;
};

}  // namespace jw
