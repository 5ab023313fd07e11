/*
 * Turns queued pointer events into two lists of touches, one for frames and one for fixed steps.
 * Queue only stores; BeginFrame ages the old touches, applies the stored events to tracked_,
 * merges the result into fixed_ and rebuilds both lists, and EndFixedStep ages fixed_ once a step
 * has read it. An end waits until Began has been reported, and a new press from a source that is
 * still ending waits in deferred_, so quick taps spread over several frames instead of vanishing.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace eng::input {

namespace {
bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}
}  // namespace

TouchTracker::TouchTracker() {
    tracked_.reserve(16);
    fixed_.reserve(16);
    queue_.reserve(64);
    work_.reserve(64);
    deferred_.reserve(16);
    frameTouches_.reserve(16);
    fixedTouches_.reserve(16);
}

void TouchTracker::Queue(const PointerEvent& event) {
    queue_.push_back(event);
}
void TouchTracker::QueueWheel(Vec2 delta) {
    queuedWheel_ += delta;
}

// nextSerial_ runs on, so serials stay unique. A finger still held is forgotten: its later moves
// and lift find no live touch and are ignored.
void TouchTracker::Reset() {
    tracked_.clear();
    fixed_.clear();
    queue_.clear();
    work_.clear();
    deferred_.clear();
    frameTouches_.clear();
    fixedTouches_.clear();
    queuedWheel_ = frameWheel_ = fixedWheel_ = {};
}

void TouchTracker::BeginFrame() {
    Advance();
    work_.clear();
    // Deferred events are older than the queued ones, so they go first. The loop runs over a copy
    // because Apply may refill deferred_.
    work_.insert(work_.end(), deferred_.begin(), deferred_.end());
    work_.insert(work_.end(), queue_.begin(), queue_.end());
    deferred_.clear();
    queue_.clear();
    for (const PointerEvent& e : work_) Apply(e);
    frameWheel_ = queuedWheel_;
    queuedWheel_ = {};
    // Adds up over frames until a fixed step ends, while frameWheel_ is replaced each frame.
    fixedWheel_ += frameWheel_;
    MergeIntoFixed();
    Rebuild();
}

void TouchTracker::Advance() {
    // Ends already reported go before pending ones are promoted; the other way round, a promoted
    // end would be erased unseen.
    std::erase_if(tracked_, [](const Tracked& t) { return IsEnd(t.touch.phase); });
    for (Tracked& t : tracked_) {
        if (t.endPending) {
            t.touch.phase = t.endPhase;
            t.endPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
        t.touch.deltaPosition = {};
        t.frameStart = t.touch.position;
    }
}

TouchTracker::Tracked* TouchTracker::FindLive(int64_t source) {
    for (Tracked& t : tracked_)
        if (t.source == source && !t.endPending && !IsEnd(t.touch.phase)) return &t;
    return nullptr;
}

bool TouchTracker::IsDown(int64_t source) const {
    for (const Tracked& t : tracked_)
        if (t.source == source && !t.endPending && !IsEnd(t.touch.phase)) return true;
    return false;
}

bool TouchTracker::IsEnding(int64_t source) const {
    for (const Tracked& t : tracked_)
        if (t.source == source && (t.endPending || IsEnd(t.touch.phase))) return true;
    return false;
}

bool TouchTracker::IsDeferred(int64_t source) const {
    for (const PointerEvent& e : deferred_)
        if (e.source == source && e.kind != PointerEvent::Kind::CancelAll) return true;
    return false;
}

int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        // Only the frame view counts, so the mouse is touch 0 again at once after a release; the fixed
        // view may then briefly list the old touch's end and the new touch's start under one id.
        if (std::none_of(tracked_.begin(), tracked_.end(),
                         [id](const Tracked& t) { return t.touch.fingerId == id; }))
            return id;
    }
}

// A touch that began this frame keeps phase Began and ends in the next frame's Advance. Without a
// position, as for cancels, the last position and delta stand.
void TouchTracker::End(Tracked& t, TouchPhase phase, const Vec2* position) {
    if (position) {
        t.touch.position = *position;
        t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? Vec2{} : *position - t.frameStart;
    }
    if (t.touch.phase == TouchPhase::Began) {
        t.endPending = true;
        t.endPhase = phase;
    } else {
        t.touch.phase = phase;
    }
}

void TouchTracker::Apply(const PointerEvent& e) {
    using Kind = PointerEvent::Kind;
    if (e.kind == Kind::CancelAll) {
        for (Tracked& t : tracked_)
            if (!t.endPending && !IsEnd(t.touch.phase)) End(t, TouchPhase::Cancelled, nullptr);
        if (!deferred_.empty()) deferred_.push_back(e);  // also reaches what went down after a lift
        return;
    }
    // Once one event of a source waits, its later ones must wait too, or a lift would overtake its
    // own press.
    if (IsDeferred(e.source)) {
        deferred_.push_back(e);
        return;
    }
    Tracked* live = FindLive(e.source);
    switch (e.kind) {
        case Kind::Down:
            if (live) return;  // a repeated down changes nothing
            // The old touch must be reported and erased first. Down, Up, Down, Up within one frame
            // gives Began, Ended, Began, Ended over four frames.
            if (IsEnding(e.source)) {
                deferred_.push_back(e);
                return;
            }
            {
                Tracked t;
                t.source = e.source;
                t.serial = nextSerial_++;
                t.touch.fingerId = FreeFingerId();
                t.touch.phase = TouchPhase::Began;
                t.touch.position = e.position;
                t.frameStart = e.position;
                tracked_.push_back(t);
            }
            return;
        case Kind::Move:
            if (!live) return;
            live->touch.position = e.position;
            if (live->touch.phase != TouchPhase::Began) {
                // Measured from the frame's start, so several moves count in full: 100 to 110 to
                // 130 gives 30, not 20.
                live->touch.deltaPosition = e.position - live->frameStart;
                live->touch.phase = TouchPhase::Moved;
            }
            return;
        case Kind::Up:
            if (live) End(*live, TouchPhase::Ended, &e.position);
            return;
        case Kind::Cancel:
            if (live) End(*live, TouchPhase::Cancelled, nullptr);
            return;
        case Kind::CancelAll:
            return;
    }
}

// Folds this frame into the fixed view, matching by serial because a source can press again while
// its earlier touch is still listed here. Deltas add up when no step runs between frames: moves of
// 5 and 7 reach the next step as 12.
void TouchTracker::MergeIntoFixed() {
    for (const Tracked& t : tracked_) {
        auto it =
            std::find_if(fixed_.begin(), fixed_.end(), [&](const Fixed& f) { return f.serial == t.serial; });
        if (it == fixed_.end()) {
            if (t.touch.phase != TouchPhase::Began) continue;
            Fixed f;
            f.serial = t.serial;
            f.touch = t.touch;
            f.touch.deltaPosition = {};
            fixed_.push_back(f);
            continue;
        }
        Fixed& f = *it;
        f.touch.position = t.touch.position;
        // Until a step has seen Began, movement only shifts the position and an end is held as
        // pending, so the step reads Began with no delta.
        const bool unseenBegan = f.touch.phase == TouchPhase::Began;
        switch (t.touch.phase) {
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (unseenBegan) {
                    f.endPending = true;
                    f.endPhase = t.touch.phase;
                } else {
                    f.touch.phase = t.touch.phase;
                    f.touch.deltaPosition += t.touch.deltaPosition;
                }
                break;
            case TouchPhase::Moved:
                if (!unseenBegan) {
                    f.touch.phase = TouchPhase::Moved;
                    f.touch.deltaPosition += t.touch.deltaPosition;
                }
                break;
            case TouchPhase::Began:
            case TouchPhase::Stationary:
                break;
        }
    }
}

// Must run after the step's readers. A second step in the same frame then sees a moved touch as
// Stationary with no delta, so movement is not counted twice.
void TouchTracker::EndFixedStep() {
    std::erase_if(fixed_, [](const Fixed& f) { return IsEnd(f.touch.phase); });
    for (Fixed& f : fixed_) {
        if (f.endPending) {
            f.touch.phase = f.endPhase;
            f.endPending = false;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
        f.touch.deltaPosition = {};
    }
    fixedWheel_ = {};
    fixedTouches_.clear();
    for (const Fixed& f : fixed_) fixedTouches_.push_back(f.touch);
}

// Runs last in BeginFrame, once both lists have settled, and keeps their order.
void TouchTracker::Rebuild() {
    frameTouches_.clear();
    for (const Tracked& t : tracked_) frameTouches_.push_back(t.touch);
    fixedTouches_.clear();
    for (const Fixed& f : fixed_) fixedTouches_.push_back(f.touch);
}

}  // namespace eng::input
