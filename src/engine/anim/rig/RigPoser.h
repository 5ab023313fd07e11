#pragma once
// Evaluates a rig's pose: where each part sits at a time of one of its animations. Pure (no component,
// no renderer), so poses can be checked without drawing anything.
#include <span>
#include "engine/anim/rig/Rig.h"
#include "engine/core/Transform.h"

namespace eng::anim {

// Fills `partToObject` (one per part, in the rig's order) with each part's joint placement in the rig
// object's local space, `time` seconds into animation `animation` (-1: the rest pose).
void EvaluateRig(const Rig& rig, int animation, float time, std::span<Affine2> partToObject);

// Where a part's sprite is drawn from: its joint placement moved back by the part's pivot.
Affine2 SpritePlacement(const RigPart& part, const Affine2& partToObject);

}  // namespace eng::anim
