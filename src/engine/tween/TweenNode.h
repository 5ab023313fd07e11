#pragma once
// Internal: one pooled tween or sequence. Game code uses the handles in Tween.h instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/IFadeable.h"
#include "engine/tween/TweenTypes.h"

namespace eng::tween::detail {

enum class Kind : uint8_t {
    Move,         // world position (axes mask)
    LocalMove,    // local position (axes mask)
    Scale,        // local scale (axes mask)
    Rotate,       // world rotation, degrees about z
    LocalRotate,  // local rotation, degrees about z
    Jump,         // world position along a line plus hops above it
    Fade,         // alpha of an IFadeable component
    Value,        // getter/setter pair
    Sequence,
};

inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesAll = 7;
inline constexpr uint32_t kNoParent = UINT32_MAX;

// One entry of a sequence's timeline: a child tween or a callback.
struct SequenceItem {
    float start = 0;  // seconds from the sequence's start (after its delay)
    TweenId child;    // null for a callback
    std::function<void()> callback;
};

struct TweenNode {
    enum class State : uint8_t { Free, Alive, Dying };

    uint32_t slot = 0;  // fixed for the node's life in the pool
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;

    // Binding: the tween dies silently once any of these is gone.
    Ref<SceneObject> target;
    Ref<Component> component;  // the faded component
    FadeAccess fadeAccess = nullptr;

    // Values
    Value4 start, end;
    uint8_t axes = kAxesAll;
    bool captured = false;  // start read from the target (at the tween's first frame, or by From)
    float jumpPower = 0;    // world units above the line
    int jumpCount = 1;
    std::function<Value4()> get;
    std::function<void(const Value4&)> set;

    // Timing
    Ease ease = kDefaultEase;
    std::shared_ptr<const Curve> curve;  // replaces `ease` when set: eased progress over progress 0..1
    float duration = 0;                  // seconds of one loop (a sequence: its timeline length)
    float delay = 0;                     // seconds before the first loop
    int loops = 1;                       // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    double elapsed = 0;      // seconds since creation, delay included (top-level only)
    bool autoKill = true;    // false: kept at its end state after completing, until killed or restarted
    bool paused = false;     // top-level only: time stands still
    bool completed = false;  // finished and kept (autoKill false)

    std::function<void()> onComplete, onUpdate;

    // Inside a sequence: the parent's slot and the last local time it rendered (-1 = never).
    uint32_t parent = kNoParent;
    double lastLocal = -1;

    // Sequence playback
    std::vector<SequenceItem> items;  // sorted by start, ties in insertion order
    float lastTweenStart = 0;         // where Join places the next child
    bool playStarted = false;         // items are fixed from here on
    int64_t loop = 0;                 // the loop being played
    double head = 0;                  // position within the loop, 0..duration
    bool headFired = false;           // callbacks exactly at `head` already ran in this leg

    bool IsSequence() const { return kind == Kind::Sequence; }
    // Seconds from the first loop's start to the end; negative = forever.
    double PlayLength() const { return loops < 0 ? -1.0 : static_cast<double>(duration) * loops; }
    // Seconds this tween occupies on a parent's timeline (infinite loops count once).
    double TimelineLength() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }
};

}  // namespace eng::tween::detail
