#pragma once
// The play test's player: each frame it looks at the stage (a WorldSnapshot), keeps or changes its goal
// (ChooseGoal) and steers the otter there with the joystick (JoystickSteering). It touches nothing but
// the joystick: no teleporting, no calls that move the otter or change money.
//
//     ScriptedPlayer player(game.Fingers(), game.StickCentre(), [] { return StageNavMesh(); });
//     each frame, before it runs: player.Update(snapshot, now);
#include "autoplay/GoalChoice.h"
#include "autoplay/JoystickSteering.h"
#include "autoplay/WorldSnapshot.h"

namespace autoplay {

class ScriptedPlayer {
  public:
    ScriptedPlayer(testing_support::InputDriver& fingers, eng::Vec2 stickCentre,
                   JoystickSteering::MeshSource meshSource);

    void Update(const WorldSnapshot& world, double now);
    // Instead of Update while the screens have the player's attention (or the stage changes): the finger
    // leaves the joystick and the otter stands; the next Update chooses afresh.
    void Rest();

    const Goal& CurrentGoal() const { return goal; }
    const JoystickSteering& Steering() const { return steering; }

  private:
    // A new goal, or the same one with its spot moved far enough to walk again.
    bool Changed(const Goal& next) const;
    void Pursue(const Goal& next, eng::Vec2 at, double now);
    // A touch (repairing a station, waking a worker, stepping on the vehicle) counts when the otter
    // comes into contact; one that was there before the contact mattered steps back and comes again.
    void TouchAgainIfNeeded(eng::Vec2 at, double now);

    JoystickSteering steering;
    Goal goal;
    bool started = false;
    double since = 0;           // game time of the last walk toward the goal
    bool steppingBack = false;  // walking off the goal's spot, to come back to it
};

}  // namespace autoplay
