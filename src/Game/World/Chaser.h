#pragma once
// Chaser: the walking base of a customer: a navmesh path to a target object split into waypoints, a
// routine that follows them at CurrentMoveSpeed and faces the way it walks, and the rig's animations by
// name (the carrying names while IsCarry). Only Consumer derives from it.
//
// Walking: a target within 0.1 of the walker stops it and runs the arrival action at once. A request
// made while a walk runs replaces the path and keeps that walk's arrival action (the new one is
// dropped); a target reached that way ends the walk with that action. Kill ends a walk and drops its
// action. A walker stops once it is within reachRadius of the last waypoint (the target), runs the
// arrival action, then stands idle unless the action walked on.
//
// Template fields: "reachRadius" (0.6), "CurrentMoveSpeed" (5, replaced by the customer kind's speed).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"

class InGameStage;

class Chaser : public eng::Component {
  public:
    // A target this close (world units, in the plane) counts as reached at once.
    static constexpr float kAtTargetDistance = 0.1f;

    // ---- template fields ----
    float reachRadius = 0.6f;      // a waypoint this close counts as reached; also the path's spacing
    float CurrentMoveSpeed = 5.f;  // world units per second; Init takes the customer kind's speed

    // ---- run time ----
    int32_t UnitIdx = 0;  // the customer kind, a key of Quilmar::ConsumerInfo
    eng::Ref<InGameStage> Stage;
    eng::Ref<eng::SceneObject> TargetTr;  // the current walking target
    bool IsCarry = false;                 // switches "idle" and "move" to their carrying names
    std::string CurAnimName;              // the animation last played

    // ---- virtual operations, in slot order ----
    // Set-up of the walking base for a customer of kind `idx`.
    virtual void Init(int32_t idx);
    // Stops walking: the walk and its arrival action are dropped, the waypoints cleared.
    virtual void Kill(bool killByScene);

    // Walks to `destination` (nothing without one) and runs `arrivedaction` on arrival.
    void SetDestination(eng::SceneObject* destination, std::function<void()> arrivedaction);
    // Plays `newAnimationName` (mapped to its carrying name while IsCarry) on the rig; nothing when that
    // animation is already the one last played.
    void PlayAnimation(std::string_view newAnimationName, bool isLooping);

    bool IsWalking() const;
    const std::vector<eng::Vec2>& WayPoints() const { return wayPoints; }

    void Serialize(eng::Fields& fields) override;

  protected:
    // The path to TargetTr, from the navmesh; without a path only the target itself.
    void SetWayPoints();
    // Stands idle.
    void ReachProcess();
    void OnDisable() override;

  private:
    static eng::Routine MoveProcess(eng::Ref<Chaser> self);

    std::vector<eng::Vec2> wayPoints;
    std::vector<eng::Vec2> corners;  // scratch of the path queries
    eng::RoutineHandle moveProcess;
    std::function<void()> arrivedAction;  // of the running walk
};
