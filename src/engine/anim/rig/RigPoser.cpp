/*
 * Computes joint transforms purely from the rig, an animation index and a time, keeping nothing
 * between calls. EvaluateRig starts each part from its rest offset and scale, layers sine motion
 * and sampled keys on top, then multiplies the result onto the parent's finished transform.
 * SpritePlacement is a separate last step, so a pivot does not leak into the joints that children
 * inherit.
 */
#include "engine/anim/rig/RigPoser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::anim {

namespace {

// The keyed part of a pose at `time`: offset, rotation and scale, linear between keys.
void SampleKeys(const std::vector<RigKey>& keys, float time, Vec2& offset, float& rotation, Vec2& scale) {
    if (keys.empty()) return;
    const RigKey* a = &keys.front();
    const RigKey* b = a;
    if (time >= keys.back().time) {
        a = b = &keys.back();
    } else if (time > keys.front().time) {
        // The two range checks leave a time strictly between the first and last key, so a later
        // key exists and has a predecessor. The search needs keys sorted by time.
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const RigKey& k) { return t < k.time; });
        b = &*next;
        a = &*(next - 1);
    }
    // Keys at 0.5 and 1.5 give u = 0.25 at time 0.75. Before the first or after the last key a ==
    // b, which takes 0 instead of dividing by zero.
    const float u = b->time > a->time ? (time - a->time) / (b->time - a->time) : 0.f;
    offset += Vec2::Lerp(a->offset, b->offset, u);
    rotation += a->rotation + (b->rotation - a->rotation) * u;
    const Vec2 s = Vec2::Lerp(a->scale, b->scale, u);
    scale = {scale.x * s.x, scale.y * s.y};
}

}  // namespace

void EvaluateRig(const Rig& rig, int animation, float time, std::span<Affine2> partToObject) {
    const auto& parts = rig.Parts();
    const RigAnimationDef* anim = animation >= 0 && static_cast<size_t>(animation) < rig.Animations().size()
                                      ? &rig.Animations()[static_cast<size_t>(animation)]
                                      : nullptr;
    // Parents must come before their children: the parent's entry is read below in the same pass.
    for (size_t i = 0; i < parts.size() && i < partToObject.size(); ++i) {
        const RigPart& part = parts[i];
        Vec2 offset = part.offset;
        float rotation = 0.f;
        Vec2 scale = part.scale;
        if (anim) {
            for (const RigPose& pose : anim->poses) {
                if (pose.partIndex != static_cast<int>(i)) continue;
                const float wave =
                    std::sin(2.f * std::numbers::pi_v<float> * (pose.frequency * time + pose.phase));
                offset += Vec2{pose.sway * wave, pose.bob * wave};
                rotation += pose.rotate * wave;
                // Pulse 0.1 at wave 1 narrows x to 0.9 and stretches y to 1.1.
                scale = {scale.x * (1.f - pose.pulse * wave), scale.y * (1.f + pose.pulse * wave)};
                SampleKeys(pose.keys, time, offset, rotation, scale);
            }
        }
        const Affine2 local = Affine2::TRS(offset, rotation, scale);
        partToObject[i] =
            part.parentIndex >= 0 ? partToObject[static_cast<size_t>(part.parentIndex)] * local : local;
    }
}

Affine2 SpritePlacement(const RigPart& part, const Affine2& partToObject) {
    return partToObject * Affine2::TRS(-part.pivot, 0.f, {1.f, 1.f});
}

}  // namespace eng::anim
