#include "autoplay/ScriptedPlayer.h"

namespace autoplay {

namespace {
constexpr float kSpotMoved = 1.f;     // a goal's spot that moves less than this keeps the walk, world units
constexpr float kFarFromSpot = 1.5f;  // "arrived" this far from the spot: the way was blocked
constexpr double kRetryAfter = 2.0;   // seconds before such a walk is tried again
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
    } else if (steering.Arrived() && (goal.target - at).Length() > kFarFromSpot &&
               now - since > kRetryAfter) {
        Pursue(next, at, now);
    }
    steering.Update(at, now);
}

}  // namespace autoplay
