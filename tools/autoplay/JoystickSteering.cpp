#include "autoplay/JoystickSteering.h"

#include "autoplay/PathPlan.h"
#include "support/InputDriver.h"

namespace autoplay {

namespace {
constexpr int kFinger = 0;                  // the driver's finger on the stick
constexpr double kHeadwayPeriod = 0.5;      // seconds between progress checks
constexpr float kHeadway = 0.05f;           // world units the otter must gain per period
constexpr float kBlockedNearTarget = 1.5f;  // blocked this close to the target: it is against its body
constexpr int kStuckReplans = 4;            // periods without headway before giving up as arrived
constexpr float kDriftedOff = 0.6f;         // a leaning otter this far from its spot walks back
constexpr float kSameDirection = 0.9994f;   // cosine under which the finger moves again (~2 degrees)
}  // namespace

JoystickSteering::JoystickSteering(testing_support::InputDriver& fingers, eng::Vec2 stickCentre,
                                   MeshSource meshSource)
    : fingers(fingers), stickCentre(stickCentre), meshSource(std::move(meshSource)) {}

void JoystickSteering::WalkTo(eng::Vec2 from, eng::Vec2 to, std::optional<eng::Vec2> lean) {
    target = to;
    leanToward = lean;
    stuckCount = 0;
    Plan(from);
}

void JoystickSteering::Plan(eng::Vec2 from) {
    PlanPath(meshSource ? meshSource() : nullptr, from, *target, corners);
    corner = 0;
    state = State::Walking;
    headwayClock = -1;
}

void JoystickSteering::Stop() {
    if (down) fingers.End(kFinger);
    down = false;
    state = State::Idle;
}

void JoystickSteering::Press(eng::Vec2 direction) {
    const float length = direction.Length();
    if (length < 1e-4f) return;  // on the point: the last push stands
    const eng::Vec2 unit = direction * (1.f / length);
    if (!down) {
        // The base appears where the finger lands; the drag that follows gives the direction.
        fingers.Begin(kFinger, stickCentre);
        down = true;
        dragged = false;
        lastDirection = unit;
        return;
    }
    if (dragged && eng::Vec2::Dot(unit, lastDirection) >= kSameDirection) return;
    fingers.MoveTo(kFinger, stickCentre + unit * kDragPixels);
    dragged = true;
    lastDirection = unit;
}

void JoystickSteering::CheckHeadway(eng::Vec2 at, double now) {
    const float distance = (*target - at).Length();
    if (headwayClock < 0) {
        headwayClock = now;
        headwayDistance = distance;
        return;
    }
    if (now - headwayClock < kHeadwayPeriod) return;
    const bool gained = distance < headwayDistance - kHeadway;
    headwayClock = now;
    headwayDistance = distance;
    if (gained) {
        stuckCount = 0;
        return;
    }
    ++stuckCount;
    if (distance < kBlockedNearTarget || stuckCount >= kStuckReplans) {
        state = State::Arrived;  // up against the target's body, or as near as it gets
        return;
    }
    Plan(at);
}

void JoystickSteering::Update(eng::Vec2 at, double now) {
    switch (state) {
        case State::Idle:
        case State::Arrived:
            if (down) {
                fingers.End(kFinger);
                down = false;
            }
            return;
        case State::Leaning:
            if ((*target - at).Length() > kDriftedOff) {
                Plan(at);
                break;
            }
            Press(*leanToward - at);
            return;
        case State::Walking:
            break;
    }
    while (corner + 1 < corners.size() && (corners[corner] - at).Length() < kCornerReach) ++corner;
    if ((*target - at).Length() <= kArrival) {
        state = State::Arrived;
    } else {
        CheckHeadway(at, now);
    }
    if (state == State::Arrived) {
        if (leanToward) {
            state = State::Leaning;
            Press(*leanToward - at);
        } else if (down) {
            fingers.End(kFinger);
            down = false;
        }
        return;
    }
    Press(corners[corner] - at);
}

}  // namespace autoplay
