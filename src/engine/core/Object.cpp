/*
 * Gives each Object a table slot, reusing the most recently freed one before growing the table;
 * the free list runs through the entries' nextFree.
 */
#include "engine/core/Object.h"

namespace eng {

std::vector<ObjectTable::Entry>& ObjectTable::Slots() {
    static std::vector<Entry> slots;
    return slots;
}

uint32_t& ObjectTable::FreeHead() {
    // UINT32_MAX means no slot is free.
    static uint32_t head = UINT32_MAX;
    return head;
}

size_t ObjectTable::LiveCount() {
    size_t n = 0;
    for (const Entry& e : Slots())
        if (e.object) ++n;
    return n;
}

Object::Object() {
    auto& slots = ObjectTable::Slots();
    uint32_t& head = ObjectTable::FreeHead();
    if (head != UINT32_MAX) {
        slot_ = head;
        head = slots[slot_].nextFree;
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    // Taken only after push_back, which may move the entries.
    auto& e = slots[slot_];
    e.object = this;
    e.nextFree = UINT32_MAX;
    generation_ = e.generation;
}

Object::~Object() {
    auto& slots = ObjectTable::Slots();
    auto& e = slots[slot_];
    e.object = nullptr;
    ++e.generation;  // every Ref to this slot now reads null
    // On wrap-around 0xFFFFFFFF becomes 1, so no slot ever has generation 0.
    if (e.generation == 0) e.generation = 1;
    e.nextFree = ObjectTable::FreeHead();
    ObjectTable::FreeHead() = slot_;
}

}  // namespace eng
