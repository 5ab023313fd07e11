#pragma once
// Making tweens. Every tween is bound to a scene object (its target, or the owner of a value tween)
// and dies silently, without callbacks, once that object is destroyed. Tweens keep playing while their
// object is inactive. Durations are seconds (≥ 0, usually 0.1..2); a duration of 0 completes on the
// next frame pass. Positions are world units, rotations degrees about z (interpolated as numbers:
// 0 → 360 is a full turn), alpha 0..1. Start values are read from the target when the tween begins
// (after its delay, or when its sequence reaches it), so chained tweens on one object follow on.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "engine/tween/IFadeable.h"
#include "engine/tween/Tween.h"

namespace eng::tween {

Tween Move(SceneObject& target, Vec3 worldEnd, float duration);
Tween MoveX(SceneObject& target, float worldX, float duration);
Tween MoveY(SceneObject& target, float worldY, float duration);
Tween LocalMove(SceneObject& target, Vec3 localEnd, float duration);
Tween LocalMoveX(SceneObject& target, float localX, float duration);
Tween LocalMoveY(SceneObject& target, float localY, float duration);
Tween Scale(SceneObject& target, Vec3 localEnd, float duration);
Tween Scale(SceneObject& target, float uniformEnd, float duration);
Tween ScaleX(SceneObject& target, float localX, float duration);  // the other axes keep their scale
Tween ScaleY(SceneObject& target, float localY, float duration);
Tween Rotate(SceneObject& target, float worldDegrees, float duration);
Tween LocalRotate(SceneObject& target, float localDegrees, float duration);

// Travels the straight line to worldEnd while hopping `jumps` times (≥ 1, usually 1..3) above it; each
// hop peaks `power` world units over the line. Lands exactly on worldEnd.
Tween Jump(SceneObject& target, Vec3 worldEnd, float power, int jumps, float duration);

// Value tweens: getter reads the start value when the tween begins, setter receives every new value.
// T is float, Vec2, Vec3 or Color (deduced from endValue). Capture Refs, not raw pointers.
template <class T>
Tween To(SceneObject& owner, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);

// Fades an IFadeable component (the UI toolkit's image, text, canvas group); bound to both `target`
// and the component.
template <class T>
Tween Fade(SceneObject& target, T& fadeable, float endAlpha, float duration);

// An empty sequence bound to `owner` (KillAll(owner) and the owner's destruction end it).
Sequence NewSequence(SceneObject& owner);

// Kills every tween and sequence bound to `target` (tweens inside other sequences included); returns how
// many. complete=true jumps each to its end and runs its OnComplete.
int KillAll(const SceneObject& target, bool complete = false);

// Tweens and sequences playing now (developer tools, tests).
size_t ActiveCount();

// ---- templates ----

namespace detail {

inline Value4 ToValue4(float v) {
    return Value4{{v, 0, 0, 0}};
}
inline Value4 ToValue4(Vec2 v) {
    return Value4{{v.x, v.y, 0, 0}};
}
inline Value4 ToValue4(Vec3 v) {
    return Value4{{v.x, v.y, v.z, 0}};
}
inline Value4 ToValue4(Color c) {
    return Value4{{c.r, c.g, c.b, c.a}};
}

template <class T>
T FromValue4(const Value4& v);
template <>
inline float FromValue4<float>(const Value4& v) {
    return v.v[0];
}
template <>
inline Vec2 FromValue4<Vec2>(const Value4& v) {
    return {v.v[0], v.v[1]};
}
template <>
inline Vec3 FromValue4<Vec3>(const Value4& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
template <>
inline Color FromValue4<Color>(const Value4& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}

Tween MakeValue(SceneObject& owner, std::function<Value4()> get, std::function<void(const Value4&)> set,
                Value4 end, float duration);
Tween MakeFade(SceneObject& target, Component& component, FadeAccess access, float endAlpha, float duration);

}  // namespace detail

template <class T>
Tween To(SceneObject& owner, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "value tweens animate float, Vec2, Vec3 or Color");
    std::function<detail::Value4()> get;
    if (getter) get = [g = std::move(getter)] { return detail::ToValue4(g()); };
    std::function<void(const detail::Value4&)> set;
    if (setter) set = [s = std::move(setter)](const detail::Value4& v) { s(detail::FromValue4<T>(v)); };
    return detail::MakeValue(owner, std::move(get), std::move(set), detail::ToValue4(endValue), duration);
}

template <class T>
Tween Fade(SceneObject& target, T& fadeable, float endAlpha, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IFadeable, T>,
                  "a fadeable is a Component that implements IFadeable");
    // Recovers the interface from the Ref'd component without a dynamic_cast per frame.
    detail::FadeAccess access = [](Component* c) -> IFadeable* { return static_cast<T*>(c); };
    return detail::MakeFade(target, fadeable, access, endAlpha, duration);
}

}  // namespace eng::tween
