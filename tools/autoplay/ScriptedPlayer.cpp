#include "autoplay/ScriptedPlayer.h"

namespace autoplay {

namespace {
constexpr float kSpotMoved = 1.f;     // a goal's spot that moves less than this keeps the walk, world units
constexpr float kFarFromSpot = 1.5f;  // "arrived" this far from the spot: the way was blocked
constexpr double kRetryAfter = 2.0;   // seconds before such a walk is tried again
constexpr double kTouchAgainAfter = 3.0;  // seconds on a touch goal's spot before stepping back
constexpr float kStepBack = 2.5f;         // how far to step back (out of the area), world units

// Goals that act when the otter comes into an area or touches a body, not while it stays there.
bool IsTouch(Goal::Kind kind) {
    return kind == Goal::Kind::Repair || kind == Goal::Kind::Wake || kind == Goal::Kind::Vehicle;
}
}  // namespace

ScriptedPlayer::ScriptedPlayer(testing_support::InputDriver& fingers, eng::Vec2 stickCentre,
                               JoystickSteering::MeshSource meshSource)
    : steering(fingers, stickCentre, std::move(meshSource)) {}

bool ScriptedPlayer::Changed(const Goal& next) const {
    if (!started || next.kind != goal.kind || next.facilityIdx != goal.facilityIdx) return true;
    const bool standStill = next.kind == Goal::Kind::Wait && next.facilityIdx == 0;
    return !standStill && (next.target - goal.target).Length() > kSpotMoved;
}

void ScriptedPlayer::Pursue(const Goal& next, eng::Vec2 at, double now) {
    goal = next;
    started = true;
    since = now;
    steppingBack = false;
    if (goal.kind == Goal::Kind::Wait && goal.facilityIdx == 0)
        steering.Stop();  // nothing to do and nowhere to be: stand
    else
        steering.WalkTo(at, goal.target, goal.leanToward);
}

void ScriptedPlayer::Update(const WorldSnapshot& world, double now) {
    const eng::Vec2 at = world.player.at;
    const Goal next = ChooseGoal(world);
    if (Changed(next)) {
        Pursue(next, at, now);
    } else if (steppingBack) {
        if (steering.Arrived()) Pursue(next, at, now);
    } else if (steering.Arrived() && (goal.target - at).Length() > kFarFromSpot &&
               now - since > kRetryAfter) {
        Pursue(next, at, now);
    } else {
        TouchAgainIfNeeded(at, now);
    }
    steering.Update(at, now);
}

void ScriptedPlayer::Rest() {
    steering.Stop();
    started = false;
    steppingBack = false;
}

void ScriptedPlayer::TouchAgainIfNeeded(eng::Vec2 at, double now) {
    if (!IsTouch(goal.kind) || !steering.Arrived() || now - since <= kTouchAgainAfter) return;
    eng::Vec2 away = at - goal.target;
    away = away.Length() > 1e-3f ? away * (1.f / away.Length()) : eng::Vec2{0.f, -1.f};
    steering.WalkTo(at, goal.target + away * kStepBack);
    steppingBack = true;
    since = now;
}

}  // namespace autoplay
