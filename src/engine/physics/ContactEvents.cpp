/*
 * Counts touching fixture pairs per object pair and kind, and turns the net change into enter and
 * exit calls. Begin and End only update counts and queue the pair as dirty; Dispatch later
 * compares the count with what was delivered and calls the components. A pair keeps its id until
 * it is neither touching, delivered nor queued, and then the id is reused.
 */
#include "engine/physics/ContactEvents.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng::physics::detail {

ContactEvents::ContactEvents() {
    pairs_.reserve(256);
    freePairs_.reserve(256);
    dirty_.reserve(256);
}

// The flag keeps an id from being queued twice, however many reports arrive before its turn in
// Dispatch.
void ContactEvents::MarkDirty(uint32_t id) {
    Pair& p = pairs_[id];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(id);
}

void ContactEvents::Begin(const ContactSide& a, const ContactSide& b, ContactKind kind) {
    const PairKey key = PairKey::Of(a.slot, b.slot, kind);
    uint32_t id = index_.Find(key);
    if (id == PairIndex::kNone) {
        if (freePairs_.empty()) {
            id = static_cast<uint32_t>(pairs_.size());
            pairs_.emplace_back();
        } else {
            id = freePairs_.back();
            freePairs_.pop_back();
        }
        // Stores the objects in the key's order, so that suppressLow and suppressHigh refer to the
        // right one.
        const bool aIsLow = a.slot == key.low;
        pairs_[id] = Pair{key, aIsLow ? a.object : b.object, aIsLow ? b.object : a.object};
        index_.Insert(key, id);
    }
    Pair& p = pairs_[id];
    ++p.count;
    // Touching again cancels an earlier removal, so the next exit is heard by both sides.
    p.suppressLow = p.suppressHigh = false;
    MarkDirty(id);
}

void ContactEvents::End(const ContactSide& a, const ContactSide& b, ContactKind kind) {
    const uint32_t id = index_.Find(PairKey::Of(a.slot, b.slot, kind));
    if (id == PairIndex::kNone) return;
    Pair& p = pairs_[id];
    if (p.count > 0) --p.count;
    MarkDirty(id);
}

// Call after the removed fixtures have reported their End and before the next Dispatch: only
// queued pairs whose count has reached 0 are marked.
void ContactEvents::SuppressRemovedSide(uint32_t objectSlot) {
    for (uint32_t id : dirty_) {
        Pair& p = pairs_[id];
        if (p.count != 0) continue;
        if (p.key.low == objectSlot) p.suppressLow = true;
        if (p.key.high == objectSlot) p.suppressHigh = true;
    }
}

// The key has to leave the index before the pair is reset, because the reset wipes it.
void ContactEvents::Release(uint32_t id) {
    index_.Erase(pairs_[id].key);
    pairs_[id] = Pair{};
    freePairs_.push_back(id);
}

void ContactEvents::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Handlers may append to dirty_ (and, in principle, grow pairs_): index, never hold references.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        const uint32_t id = dirty_[i];
        Pair& p = pairs_[id];
        // Cleared before the handlers run, so a change they cause queues the pair again. If an
        // enter handler ends the contact, the exit follows later in this same loop.
        p.dirty = false;
        // Copies, because a handler that grows pairs_ would leave p dangling.
        const Ref<SceneObject> low = p.low, high = p.high;
        const ContactKind kind = p.key.kind;
        if (p.count > 0 && !p.delivered) {
            p.delivered = true;
            Deliver(low, high, kind, true);
            Deliver(high, low, kind, true);
        } else if (p.count == 0 && p.delivered) {
            p.delivered = false;
            // Both flags are read before the first call, for the same reason.
            const bool toLow = !p.suppressLow, toHigh = !p.suppressHigh;
            if (toLow) Deliver(low, high, kind, false);
            if (toHigh) Deliver(high, low, kind, false);
        }
        const Pair& after = pairs_[id];
        // A contact that began and ended between dispatches arrives here with count 0 and nothing
        // delivered, so it is released silently. A pair queued again must wait, or its entry in
        // dirty_ would name a freed id.
        if (after.count == 0 && !after.delivered && !after.dirty) Release(id);
    }
    dirty_.clear();
    dispatching_ = false;
}

void ContactEvents::Deliver(const Ref<SceneObject>& selfRef, const Ref<SceneObject>& otherRef,
                            ContactKind kind, bool enter) {
    SceneObject* self = selfRef.Get();
    SceneObject* other = otherRef.Get();
    if (!self || !other) return;
    const Collision collision{otherRef};
    // Every component hears it, enabled or not (so one can enable itself in response); objects being
    // destroyed or switched off part-way through stop hearing.
    for (size_t i = 0; i < self->Components().size(); ++i) {
        // Checked before each component, since the previous handler may have switched the object
        // off.
        if (!self->ActiveInHierarchy()) return;
        Component* c = self->Components()[i].get();
        if (c->IsDestroying()) continue;
        if (kind == ContactKind::Trigger) {
            if (enter)
                c->OnTriggerEnter2D(*other);
            else
                c->OnTriggerExit2D(*other);
        } else {
            if (enter)
                c->OnCollisionEnter2D(collision);
            else
                c->OnCollisionExit2D(collision);
        }
    }
}

}  // namespace eng::physics::detail
