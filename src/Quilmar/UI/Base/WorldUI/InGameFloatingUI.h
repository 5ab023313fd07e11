#pragma once
// InGameFloatingUI: the base of every world-space element (label, bubble, arrow, progress ring) that
// stands over a world object with an offset. Elements are made by Quilmar::UISystem::LoadFloatingUI; the
// owner calls Init with the target and keeps the element while it needs it. Each frame (late, after the
// targets have moved) the element follows its target's position and/or scale as its template says, and
// hides itself once the target is gone (never set, or destroyed). Template fields:
//     {"type": "InGameFloatingUI", "TrackingPos": true, "TrackingScale": false, "OffsetVec": [0, 1.2, 0]}
#include "Quilmar/UI/Base/WorldUI/IFloatingUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

class InGameFloatingUI : public eng::Component, public Quilmar::IFloatingUI {
  public:
    bool TrackingScale = false;              // copy the target's local scale every frame
    bool TrackingPos = false;                // follow the target's world position every frame
    eng::Ref<eng::SceneObject> FollowTrans;  // the target's object; set by Init
    eng::Vec3 OffsetVec{};                   // world units added to the followed or given position

    // ---- virtual operations, in slot order ----
    // Stores the target and moves the element there (plus the offset) at once.
    void Init(eng::Transform* target) override;

  protected:
    // The per-frame step.
    void LateUpdate() override;

  public:
    // Moves to the target's world position plus the offset, when the target exists.
    void UpdatePos();
    // Moves to `position` (world units) plus the offset.
    void SetUpdatePos(eng::Vec3 position);
    // Applies from the next placement.
    void SetOffset(eng::Vec3 offset) { OffsetVec = offset; }

    // The target while it is alive, else null.
    eng::Transform* Target() const;

    void Serialize(eng::Fields& fields) override;
};
