#pragma once
// Turns pointer events (down/move/up/cancel per source: the mouse, a finger, a test driver) into the
// per-frame touch lists. No SDL here: InputSystem feeds it.
//
// Two views of the same touches:
//  - the frame view, rebuilt once per frame by BeginFrame from the events queued since the last one.
//    A touch that goes down and up between two frames still shows Began in one frame and Ended in the
//    next; a source that goes down again in the frame it lifted waits for the next frame.
//  - the fixed-step view, for code that runs in fixed steps. Each Began, Ended and Cancelled reaches
//    exactly one fixed step, whether a frame runs no fixed step (it waits for the next one) or several
//    (the later ones see the touch Stationary); movement accumulates until a fixed step reads it.
//    EndFixedStep marks what the step has seen. The wheel follows the same rule.
// Steady state allocates nothing (buffers are reserved; they only grow past 16 simultaneous touches).
#include <cstdint>
#include <span>
#include <vector>
#include "engine/input/Touch.h"

namespace eng::input {

struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel, CancelAll };
    Kind kind = Kind::Down;
    int64_t source = 0;  // who is pointing: one id per mouse, finger or driver finger (ignored by CancelAll)
    Vec2 position;       // screen pixels, y up (ignored by Cancel and CancelAll)
};

class TouchTracker {
  public:
    TouchTracker();

    // Applied at the next BeginFrame, in order.
    void Queue(const PointerEvent& event);
    void QueueWheel(Vec2 delta);

    // Advances last frame's phases, then applies the queued events (frame view and fixed view).
    void BeginFrame();
    // After a fixed step: what it saw is consumed (Began → Stationary, Ended/Cancelled dropped, deltas
    // and wheel cleared).
    void EndFixedStep();

    std::span<const Touch> FrameTouches() const { return frameTouches_; }
    std::span<const Touch> FixedTouches() const { return fixedTouches_; }
    Vec2 FrameWheel() const { return frameWheel_; }
    Vec2 FixedWheel() const { return fixedWheel_; }

    // True while `source` holds a touch that has not ended (as of the last BeginFrame).
    bool IsDown(int64_t source) const;
    // Forgets everything, queued events included.
    void Reset();

  private:
    struct Tracked {
        int64_t source = 0;
        uint32_t serial = 0;  // unique per touch, links the two views
        Touch touch;
        Vec2 frameStart;          // position at the start of this frame
        bool endPending = false;  // lifted in the frame it began: shows Began now, the end next frame
        TouchPhase endPhase = TouchPhase::Ended;
    };
    struct Fixed {
        uint32_t serial = 0;
        Touch touch;
        bool endPending = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };

    void Advance();
    void Apply(const PointerEvent& e);
    void End(Tracked& t, TouchPhase phase, const Vec2* position);
    void MergeIntoFixed();
    void Rebuild();
    Tracked* FindLive(int64_t source);
    bool IsEnding(int64_t source) const;
    bool IsDeferred(int64_t source) const;
    int FreeFingerId() const;

    std::vector<Tracked> tracked_;
    std::vector<Fixed> fixed_;
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> work_;      // the events being applied this frame
    std::vector<PointerEvent> deferred_;  // events that wait for the next frame
    std::vector<Touch> frameTouches_;
    std::vector<Touch> fixedTouches_;
    Vec2 queuedWheel_;
    Vec2 frameWheel_;
    Vec2 fixedWheel_;
    uint32_t nextSerial_ = 1;
};

}  // namespace eng::input
