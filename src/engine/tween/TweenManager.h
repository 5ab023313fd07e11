#pragma once
// Owns every tween and sequence and drives them once per frame, as an engine module (OnAfterUpdate,
// after Update and routines). It registers itself with the running engine on first use and forgets
// everything when that engine shuts down, so a new engine starts clean.
//
// Storage is a pool of fixed chunks: nodes never move, a steady frame allocates nothing, and callbacks
// may create or kill tweens at any time. Killed nodes are only marked while callbacks may be running;
// their slots are recycled once the outermost pass ends.
//
// Sections: creation and lookup · kill · frame pass · playback (TweenPlayback.cpp).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenNode.h"

namespace eng {
class Engine;
}

namespace eng::tween {

class TweenManager final : public EngineModule {
  public:
    // The manager, registered with the running engine (if any) as a side effect.
    static TweenManager& Get();
    // The manager without registering it (handles use this: a stale handle must not wake anything).
    static TweenManager& Peek();

    // A fresh node bound to `target`, playing from the next frame pass.
    TweenId Create(detail::Kind kind, SceneObject& target);
    // The node while it is playing (null for stale ids and finished tweens).
    detail::TweenNode* Find(TweenId id);

    // Playing and its target (and faded component) still alive.
    bool IsActive(TweenId id);

    // complete=true renders the end state and runs OnComplete (not when the target is already gone).
    void Kill(TweenId id, bool complete);
    // Kills the tweens and sequences bound to `target` (also those inside sequences); returns how many.
    int KillAll(const SceneObject& target, bool complete);

    // Swaps the end value with the target's current one and shows the new start at once.
    void ApplyFrom(TweenId id);

    // Top-level tweens and sequences only.
    void SetPaused(TweenId id, bool paused);
    void Restart(TweenId id);

    // Sequence building (only before the sequence's first frame).
    bool AddToSequence(TweenId sequence, TweenId child, float start);
    bool AddCallback(TweenId sequence, float start, std::function<void()> callback);
    void ExtendSequence(TweenId sequence, float endTime);

    // Tweens and sequences playing (children of sequences included).
    size_t ActiveCount() const { return aliveCount_; }

    // Also the frame pass for tests that drive the manager without frames.
    void OnAfterUpdate(float scaledDt, float unscaledDt) override;
    void OnShutdown() override;

  private:
    TweenManager();
    void EnsureRegistered();

    detail::TweenNode& At(uint32_t slot) { return chunks_[slot / kChunkSize][slot % kChunkSize]; }
    uint32_t AllocateSlot();
    void MarkDying(detail::TweenNode& node);  // node and its sequence children
    void Release(uint32_t slot);
    void FlushDying();
    bool BindingAlive(const detail::TweenNode& node) const;
    void CompactActive();

    // Playback (TweenPlayback.cpp)
    void Advance(detail::TweenNode& node, float dt);
    detail::Value4 Read(detail::TweenNode& node);
    void Capture(detail::TweenNode& node);
    void ApplyProgress(detail::TweenNode& node, float eased);
    float ProgressAt(const detail::TweenNode& node, double playTime) const;
    static float EaseAt(const detail::TweenNode& node, float linear);
    void RenderChild(detail::TweenNode& child, double local, bool notify);
    void PlaySequenceTo(detail::TweenNode& seq, TweenId id, double playTime, bool done);
    void MoveHead(detail::TweenNode& seq, TweenId id, double to);
    bool PlaceChildren(detail::TweenNode& seq, TweenId id, double at, bool notify);
    void FinishInPlace(detail::TweenNode& node);  // the end state, no callbacks

    static constexpr uint32_t kChunkSize = 64;
    std::vector<std::unique_ptr<detail::TweenNode[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> dying_;
    std::vector<TweenId> active_;  // top-level nodes in creation order; stale entries are compacted
    size_t aliveCount_ = 0;
    int busy_ = 0;                            // > 0 while callbacks may run: releases wait
    const Engine* registeredWith_ = nullptr;  // identity only, never dereferenced
};

}  // namespace eng::tween
