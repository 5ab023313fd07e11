#pragma once
// Finds the record of an (object, object, kind) contact pair. Open addressing with linear probing and
// backward-shift erase, so a steady stream of contacts beginning and ending allocates nothing: the
// table only grows when more pairs touch at once than ever before. Private to the physics module.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::physics::detail {

enum class ContactKind : uint8_t { Trigger, Collision };

struct PairKey {
    uint32_t low = 0;   // the smaller object slot
    uint32_t high = 0;  // the larger object slot
    ContactKind kind = ContactKind::Trigger;
    bool operator==(const PairKey&) const = default;

    static PairKey Of(uint32_t slotA, uint32_t slotB, ContactKind kind) {
        return slotA <= slotB ? PairKey{slotA, slotB, kind} : PairKey{slotB, slotA, kind};
    }
};

class PairIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit PairIndex(size_t initialCapacity = 256);

    uint32_t Find(const PairKey& key) const;          // kNone when absent
    void Insert(const PairKey& key, uint32_t value);  // the key must be absent
    void Erase(const PairKey& key);                   // absent keys are ignored
    size_t Size() const { return size_; }

  private:
    struct Bucket {
        PairKey key;
        uint32_t value = kNone;  // kNone marks an empty bucket
    };
    size_t Home(const PairKey& key) const;
    size_t Slot(const PairKey& key) const;  // the key's bucket, or the empty bucket ending its probe
    void Grow();

    std::vector<Bucket> buckets_;  // size is a power of two, at most half full
    size_t size_ = 0;
};

}  // namespace eng::physics::detail
