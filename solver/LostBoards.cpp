#include "solver/LostBoards.h"

#include <algorithm>
#include <limits>

namespace jw {

LostBoards::LostBoards(int log2Entries) {
    const int log2Buckets = std::max(0, log2Entries - 2);
    bucketMask_ = (uint64_t{1} << log2Buckets) - 1;
}

void LostBoards::BeginSearch() {
    // The table is made for the first search, so that a solver that never needs it costs no memory.
    entries_.resize((bucketMask_ + 1) * WAYS);
    if (++search_ == 0) {
        // After four billion searches the numbers come round again: start from a clean table.
        std::fill(entries_.begin(), entries_.end(), Entry{});
        search_ = 1;
    }
}

const TileBits* LostBoards::Find(const Key& key, uint64_t hash) const {
    const Entry* bucket = BucketOf(hash);
    for (int way = 0; way < WAYS; ++way) {
        const Key& stored = bucket[way].key;
        if (bucket[way].search == search_ && stored.remaining == key.remaining &&
            !stored.refused.Without(key.refused).Any()) {
            return &bucket[way].cause;
        }
    }
    return nullptr;
}

void LostBoards::Insert(const Key& key, uint64_t hash, uint64_t effort, const TileBits& cause) {
    Entry* bucket = BucketOf(hash);
    Entry* victim = bucket;
    for (int way = 0; way < WAYS; ++way) {
        Entry& entry = bucket[way];
        if (entry.search != search_) {
            victim = &entry;
            break;
        }
        if (entry.effort < victim->effort) {
            victim = &entry;
        }
    }
    const uint32_t cappedEffort =
        static_cast<uint32_t>(std::min<uint64_t>(effort, std::numeric_limits<uint32_t>::max()));
    *victim = {key, cause, cappedEffort, search_};
}

}  // namespace jw
