/*
 * Finds a kept stretch by hashing its key to one set and searching that set's ways. An entry goes
 * from Empty to Seen to Kept, and only the last step reserves pixels. Callers must advance the
 * frame counter, since both promotion and eviction compare against it.
 */
#include "engine/gfx/StretchCache.h"

namespace eng::gfx {

bool StretchCache::Key::operator==(const Key& o) const {
    return image == o.image && from.x == o.from.x && from.y == o.from.y && from.w == o.from.w &&
           from.h == o.from.h && w == o.w && h == o.h;
}

namespace {

size_t Hash(const StretchCache::Key& k) {
    uint64_t h = k.image * 0x9E3779B97F4A7C15ull;
    for (int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.w, k.h})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    // The set index uses only the low bits, so high ones are folded down.
    return static_cast<size_t>(h ^ (h >> 29));
}

}  // namespace

ScratchSurface* StretchCache::Get(const Key& key, bool& fresh) {
    fresh = false;
    if (key.image == 0 || key.w <= 0 || key.h <= 0 || static_cast<int64_t>(key.w) * key.h > kMaxPixels)
        return nullptr;
    std::array<Entry, kWays>& set = sets_[Hash(key) % kSets];
    for (Entry& e : set) {
        if (e.state == State::Empty || !(e.key == key)) continue;
        if (e.state == State::Kept) {
            e.lastUse = frame_;
            return e.pixels.get();
        }
        // Seen before: kept from the second frame in a row on.
        const bool again = e.lastUse + 1 == frame_;
        // Seen in frame 7, a key is kept if asked for in 8; asked for in 9, it starts over.
        e.lastUse = frame_;
        if (!again) return nullptr;
        if (!e.pixels) e.pixels = std::make_unique<ScratchSurface>(SDL_PIXELFORMAT_RGBA32);
        if (!e.pixels->Reserve(key.w, key.h)) return nullptr;
        e.state = State::Kept;
        fresh = true;
        return e.pixels.get();
    }
    // A first sighting takes the way used longest ago, unless every way is in use this frame.
    Entry* victim = nullptr;
    // Unused entries have lastUse 0 and frames start at 1, so they go first.
    for (Entry& e : set)
        if (e.lastUse != frame_ && (!victim || e.lastUse < victim->lastUse)) victim = &e;
    if (victim) {
        // The old surface stays for reuse, but Seen stops its pixels being returned.
        victim->key = key;
        victim->state = State::Seen;
        victim->lastUse = frame_;
    }
    return nullptr;
}

void StretchCache::Release() {
    for (auto& set : sets_)
        for (Entry& e : set) e = Entry{};
}

}  // namespace eng::gfx
