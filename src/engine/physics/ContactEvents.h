#pragma once
// Turns Box2D's per-fixture contact reports into the game's per-object events. Reports only count
// (they arrive inside the step or inside a fixture removal, where no game code may run); Dispatch then
// compares each changed pair's count with what was last delivered:
//   0 -> n   enter (OnTriggerEnter2D / OnCollisionEnter2D) on both objects
//   n -> 0   exit  (OnTriggerExit2D / OnCollisionExit2D) on both objects, except a side whose colliders
//            were removed (SuppressRemovedSide)
// so an object pair hears one enter and one exit however many of their colliders overlap, and a
// fixture pair that ends and begins again before the dispatch (a collider rebuilt) hears nothing.
// Private to the physics module.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/physics/PairIndex.h"

namespace eng {
class SceneObject;
}

namespace eng::physics::detail {

struct ContactSide {
    uint32_t slot = 0;  // the object's Object::SlotIndex
    Ref<SceneObject> object;
};

class ContactEvents {
  public:
    ContactEvents();

    void Begin(const ContactSide& a, const ContactSide& b, ContactKind kind);
    void End(const ContactSide& a, const ContactSide& b, ContactKind kind);

    // The object's colliders were just taken out of the world: the pairs it left end without an exit
    // on its own side (the side still active hears it).
    void SuppressRemovedSide(uint32_t objectSlot);

    // Delivers the events of every pair whose state changed since the last dispatch. A handler that
    // removes a collider adds to the running dispatch instead of starting a nested one.
    void Dispatch();

    // Object pairs currently counted as touching (diagnostics, tests).
    size_t PairCount() const { return index_.Size(); }

  private:
    struct Pair {
        PairKey key;
        Ref<SceneObject> low, high;  // the objects of key.low and key.high
        int count = 0;               // touching fixture pairs
        bool delivered = false;      // enter delivered, exit not yet
        bool dirty = false;          // queued in dirty_
        bool suppressLow = false, suppressHigh = false;
    };

    void MarkDirty(uint32_t id);
    void Release(uint32_t id);
    static void Deliver(const Ref<SceneObject>& self, const Ref<SceneObject>& other, ContactKind kind,
                        bool enter);

    std::vector<Pair> pairs_;  // stable ids; freed ones are listed in freePairs_
    std::vector<uint32_t> freePairs_;
    PairIndex index_;
    std::vector<uint32_t> dirty_;
    bool dispatching_ = false;
};

}  // namespace eng::physics::detail
