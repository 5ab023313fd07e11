/*
 * Keeps tween nodes in a slot pool and hands out ids made of a slot and its generation, so an id
 * stops matching the moment its node is killed. Each frame pass walks active_ in creation order
 * and advances the top-level nodes, leaving children to their sequence. Killing and the frame pass
 * raise busy_ while they work; killed slots collect in dying_ meanwhile, and FlushDying recycles
 * them once busy_ is back at 0.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng::tween {

using detail::Kind;
using detail::TweenNode;

TweenManager::TweenManager() {
    active_.reserve(256);
    freeSlots_.reserve(256);
    dying_.reserve(256);
}

TweenManager& TweenManager::Peek() {
    static TweenManager manager;
    return manager;
}

TweenManager& TweenManager::Get() {
    TweenManager& m = Peek();
    m.EnsureRegistered();
    return m;
}

void TweenManager::EnsureRegistered() {
    Engine* engine = Engine::Instance();
    // With no engine this does nothing and the next Get() tries again; the comparison keeps one
    // engine from being given the module twice.
    if (!engine || engine == registeredWith_) return;
    engine->AddModule(this);
    registeredWith_ = engine;
}

// ---- creation and lookup ----

uint32_t TweenManager::AllocateSlot() {
    if (!freeSlots_.empty()) {
        uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    // True when the existing chunks are full: at slotCount_ 64 a second chunk is added for slots
    // 64 to 127.
    if (slotCount_ % kChunkSize == 0) {
        chunks_.push_back(std::make_unique<TweenNode[]>(kChunkSize));
        for (uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].slot = slotCount_ + i;
    }
    return slotCount_++;
}

TweenId TweenManager::Create(Kind kind, SceneObject& target) {
    if (!Engine::Instance()) Log::Error("a tween was created without a running engine: it will not play");
    TweenNode& node = At(AllocateSlot());
    node.state = TweenNode::State::Alive;
    node.kind = kind;
    node.target = Ref<SceneObject>(&target);
    ++aliveCount_;
    TweenId id{node.slot, node.generation};
    active_.push_back(id);
    return id;
}

TweenNode* TweenManager::Find(TweenId id) {
    if (id.generation == 0 || id.slot >= slotCount_) return nullptr;
    TweenNode& node = At(id.slot);
    return node.state == TweenNode::State::Alive && node.generation == id.generation ? &node : nullptr;
}

bool TweenManager::IsActive(TweenId id) {
    TweenNode* node = Find(id);
    return node && BindingAlive(*node);
}

bool TweenManager::BindingAlive(const TweenNode& node) const {
    if (!node.target.IsAlive()) return false;
    return node.kind != Kind::Fade || node.component.IsAlive();
}

// ---- sequence building ----

bool TweenManager::AddToSequence(TweenId sequence, TweenId child, float start) {
    TweenNode* seq = Find(sequence);
    TweenNode* c = Find(child);
    if (!seq || !seq->IsSequence()) return false;
    if (seq->playStarted) {
        Log::Warning("a tween was added to a sequence that is already playing: ignored");
        return false;
    }
    if (!c || c == seq || c->parent != detail::kNoParent) {
        Log::Warning("a sequence was given a tween that is finished or already in a sequence: ignored");
        return false;
    }
    if (c->loops < 0) {
        Log::Warning("a tween with infinite loops was added to a sequence: it plays one loop there");
        c->loops = 1;
    }
    // The child's entry stays in active_ for now; from here on the parent check makes the frame
    // pass skip it, and CompactActive drops it later.
    c->parent = seq->slot;
    c->lastLocal = -1;
    // Sorted by start, ties in insertion order: children render and callbacks fire in timeline order.
    auto at = std::upper_bound(seq->items.begin(), seq->items.end(), start,
                               [](float t, const detail::SequenceItem& item) { return t < item.start; });
    seq->items.insert(at, detail::SequenceItem{start, child, {}});
    ExtendSequence(sequence, start + static_cast<float>(c->TimelineLength()));
    return true;
}

bool TweenManager::AddCallback(TweenId sequence, float start, std::function<void()> callback) {
    TweenNode* seq = Find(sequence);
    if (!seq || !seq->IsSequence() || !callback) return false;
    if (seq->playStarted) {
        Log::Warning("a callback was added to a sequence that is already playing: ignored");
        return false;
    }
    // With starts 0, 1, 1, 2 a callback at 1 goes after both 1s and before the 2.
    auto at = std::upper_bound(seq->items.begin(), seq->items.end(), start,
                               [](float t, const detail::SequenceItem& item) { return t < item.start; });
    seq->items.insert(at, detail::SequenceItem{start, {}, std::move(callback)});
    ExtendSequence(sequence, start);
    return true;
}

// Only ever lengthens: with 3 s so far, an end time of 1.5 changes nothing.
void TweenManager::ExtendSequence(TweenId sequence, float endTime) {
    if (TweenNode* seq = Find(sequence); seq && seq->IsSequence() && !seq->playStarted)
        seq->duration = std::max(seq->duration, endTime);
}

// ---- kill ----

void TweenManager::MarkDying(TweenNode& node) {
    // Stops a slot from entering dying_ twice, which would release it twice and could hand it to
    // two tweens.
    if (node.state != TweenNode::State::Alive) return;
    node.state = TweenNode::State::Dying;
    if (++node.generation == 0) node.generation = 1;  // every handle and sequence entry goes stale at once
    --aliveCount_;
    dying_.push_back(node.slot);
    for (detail::SequenceItem& item : node.items)
        if (TweenNode* child = Find(item.child)) MarkDying(*child);
}

void TweenManager::Release(uint32_t slot) {
    TweenNode& node = At(slot);
    // Must survive the reset: if a handle holds generation 3 and the kill made it 4, starting over
    // could let that old handle match a later tween in this slot.
    const uint32_t generation = node.generation;
    std::vector<detail::SequenceItem> items = std::move(node.items);
    items.clear();  // keeps the capacity for the slot's next sequence
    node = TweenNode{};
    node.slot = slot;
    node.generation = generation;
    node.items = std::move(items);
    // Comes last, so that a tween created by a destructor during the reset can't be given this
    // slot half cleared.
    freeSlots_.push_back(slot);
}

// Releasing runs the destructors of captured callbacks, which may kill more: loop until quiet.
void TweenManager::FlushDying() {
    // An outer call is still at work and flushes when it ends. Raising busy_ below likewise makes
    // kills from destructors just queue up for this loop.
    if (busy_ > 0) return;
    ++busy_;
    while (!dying_.empty()) {
        uint32_t slot = dying_.back();
        dying_.pop_back();
        Release(slot);
    }
    --busy_;
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenNode* node = Find(id);
    if (!node) return;
    ++busy_;
    // A kept completion already showed its end and ran its OnComplete.
    if (complete && !node->completed && BindingAlive(*node)) {
        FinishInPlace(*node);
        // Marked before the callback runs, so OnComplete finds its own handle finished and can't
        // complete it again. The function object stays intact meanwhile because busy_ holds back
        // the release.
        MarkDying(*node);
        if (node->onComplete) node->onComplete();
    } else {
        MarkDying(*node);
    }
    --busy_;
    FlushDying();
}

// A sequence bound to the target counts as one, however many tweens it takes with it. Sequences
// bound elsewhere are searched for children bound to the target.
int TweenManager::KillAll(const SceneObject& target, bool complete) {
    int killed = 0;
    auto killIfBound = [&](TweenId id) {
        TweenNode* node = Find(id);
        if (!node || node->target.Get() != &target) return false;
        Kill(id, complete);
        ++killed;
        return true;
    };
    ++busy_;
    // Creation order, so that completions run in a predictable order; tweens made by those
    // completions are new and left alone.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode* node = Find(active_[i]);
        if (!node || node->parent != detail::kNoParent || killIfBound(active_[i]) || !node->IsSequence())
            continue;
        // A completion may kill the sequence itself, so it is looked up again before each child;
        // its items stay readable because nothing is released while busy_ is raised.
        for (size_t k = 0; k < node->items.size() && Find(active_[i]); ++k) killIfBound(node->items[k].child);
    }
    --busy_;
    FlushDying();
    return killed;
}

// ---- frame pass ----

void TweenManager::OnAfterUpdate(float scaledDt, float unscaledDt) {
    if (busy_ > 0) return;  // a callback drove frames by hand: the outer pass continues
    ++busy_;
    // Tweens created during the pass wait for the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh at each step, by index, since callbacks may kill later entries or make
        // active_ grow.
        TweenNode* node = Find(active_[i]);
        if (!node || node->parent != detail::kNoParent) continue;
        Advance(*node, node->unscaled ? unscaledDt : scaledDt);
    }
    --busy_;
    CompactActive();
    FlushDying();
}

void TweenManager::CompactActive() {
    auto keep = [this](const TweenId& id) {
        TweenNode* node = Find(id);
        return node && node->parent == detail::kNoParent;
    };
    // remove_if keeps the order of what stays and needs no buffer.
    active_.erase(
        std::remove_if(active_.begin(), active_.end(), [&](const TweenId& id) { return !keep(id); }),
        active_.end());
}

void TweenManager::OnShutdown() {
    for (uint32_t slot = 0; slot < slotCount_; ++slot) MarkDying(At(slot));
    active_.clear();
    // If shutdown comes from inside a callback, busy_ is still raised and FlushDying would return
    // at once without this.
    busy_ = 0;
    FlushDying();
    // Lets the next engine register even if it sits at the same address.
    registeredWith_ = nullptr;
}

}  // namespace eng::tween
