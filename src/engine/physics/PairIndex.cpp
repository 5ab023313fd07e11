/*
 * A hash table from pair keys to ids, using open addressing with linear probing. Inserting keeps
 * at least half the buckets empty, so the probe loops always reach an end, and Erase closes gaps
 * instead of leaving markers.
 */
#include "engine/physics/PairIndex.h"

#include <bit>

namespace eng::physics::detail {

PairIndex::PairIndex(size_t initialCapacity)
    : buckets_(std::bit_ceil(initialCapacity < 8 ? size_t{8} : initialCapacity)) {}

size_t PairIndex::Home(const PairKey& key) const {
    uint64_t x = (uint64_t{key.low} << 32 | key.high) ^ (uint64_t{static_cast<uint8_t>(key.kind)} << 61);
    x *= 0x9E3779B97F4A7C15ull;
    // Folds high bits into the low ones, the only bits the mask keeps.
    x ^= x >> 31;
    return static_cast<size_t>(x) & (buckets_.size() - 1);
}

// Returns the key's bucket, or the empty one where it would go.
size_t PairIndex::Slot(const PairKey& key) const {
    const size_t mask = buckets_.size() - 1;
    size_t i = Home(key);
    while (buckets_[i].value != kNone && !(buckets_[i].key == key)) i = (i + 1) & mask;
    return i;
}

uint32_t PairIndex::Find(const PairKey& key) const {
    return buckets_[Slot(key)].value;
}

void PairIndex::Insert(const PairKey& key, uint32_t value) {
    // With 8 buckets the fifth insert grows the table: 5 * 2 > 8.
    if ((size_ + 1) * 2 > buckets_.size()) Grow();
    Bucket& b = buckets_[Slot(key)];
    if (b.value == kNone) ++size_;
    b = {key, value};
}

void PairIndex::Erase(const PairKey& key) {
    const size_t mask = buckets_.size() - 1;
    size_t hole = Slot(key);
    if (buckets_[hole].value == kNone) return;
    buckets_[hole].value = kNone;
    --size_;
    // Pull later entries of the same probe run back into the hole so that no lookup stops early.
    for (size_t j = (hole + 1) & mask; buckets_[j].value != kNone; j = (j + 1) & mask) {
        const size_t home = Home(buckets_[j].key);
        // An entry whose home lies after the hole, up to j, is still reachable and stays. With 8
        // buckets, hole 6 and j 1, home 7 stays but home 6 moves.
        const bool homeBetween = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (homeBetween) continue;
        buckets_[hole] = buckets_[j];
        buckets_[j].value = kNone;
        hole = j;
    }
}

void PairIndex::Grow() {
    std::vector<Bucket> old(buckets_.size() * 2);
    old.swap(buckets_);
    // Insert counts the entries again, and their homes change with the new mask.
    size_ = 0;
    for (const Bucket& b : old)
        if (b.value != kNone) Insert(b.key, b.value);
}

}  // namespace eng::physics::detail
