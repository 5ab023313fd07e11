#pragma once
// Walks an otter by the on-screen joystick only, as a player's thumb does: one finger pressed at the
// centre of the joystick's touch area and dragged toward where the otter should go next, through the
// input test driver. It follows the corners of a navmesh path (PlanPath), lets go when the otter has
// arrived, and can keep leaning against a solid body (the counter). It never moves the otter itself.
//
//     JoystickSteering stick(fingers, stickCentre, [] { return StageNavMesh(); });
//     stick.WalkTo(otterAt, {3, -2});
//     each frame, before it runs: stick.Update(otterAt, now);   ...   stick.Arrived()
//
// The joystick reads the finger in the frame after it is moved, and moves the otter at the fixed steps
// of the frame after that; the steering allows for it when it lets go.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vec.h"

namespace eng::nav {
class NavMesh;
}
namespace testing_support {
class InputDriver;
}

namespace autoplay {

class JoystickSteering {
  public:
    using MeshSource = std::function<const eng::nav::NavMesh*()>;
    enum class State { Idle, Walking, Leaning, Arrived };

    // `stickCentre`: screen px inside the joystick's touch area. `meshSource` gives the mesh to plan
    // on (may give null: straight lines).
    JoystickSteering(testing_support::InputDriver& fingers, eng::Vec2 stickCentre, MeshSource meshSource);

    // Starts a walk from `from` to `target`; once there, the otter stands (finger lifted) or, with
    // `leanToward`, keeps pushing toward that point.
    void WalkTo(eng::Vec2 from, eng::Vec2 target, std::optional<eng::Vec2> leanToward = {});
    // Lifts the finger; the otter stands where it is.
    void Stop();
    // Once per frame, before the frame runs, with the otter's position and the game time (seconds).
    void Update(eng::Vec2 at, double now);

    State GetState() const { return state; }
    bool Arrived() const { return state == State::Arrived || state == State::Leaning; }
    bool FingerDown() const { return down; }
    const std::optional<eng::Vec2>& Target() const { return target; }
    const std::vector<eng::Vec2>& Corners() const { return corners; }

    // Within this of the target the otter has arrived, world units.
    static constexpr float kArrival = 0.15f;
    // An intermediate corner within this is passed, world units.
    static constexpr float kCornerReach = 0.25f;
    // Drag length from the stick's centre, screen px (any push past the knob's dead centre is full speed).
    static constexpr float kDragPixels = 100.f;

  private:
    void Press(eng::Vec2 direction);
    void Plan(eng::Vec2 from);
    // No headway for a while: blocked by a body near the target counts as arrived, else plan again.
    void CheckHeadway(eng::Vec2 at, double now);

    testing_support::InputDriver& fingers;
    eng::Vec2 stickCentre;
    MeshSource meshSource;

    State state = State::Idle;
    std::optional<eng::Vec2> target;
    std::optional<eng::Vec2> leanToward;
    std::vector<eng::Vec2> corners;
    size_t corner = 0;
    bool down = false;
    bool dragged = false;
    eng::Vec2 lastDirection;
    double headwayClock = 0;    // game time of the last check of progress
    float headwayDistance = 0;  // distance to the target then
    int stuckCount = 0;
};

}  // namespace autoplay
