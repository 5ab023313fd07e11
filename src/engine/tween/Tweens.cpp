/*
 * Builds tweens: each factory packs its end value into a Value4 and has the manager create a node,
 * which is filled in and handed back as a handle. Most go through Make; Jump, MakeValue and
 * MakeFade then look the node up again by id to add the fields only their kind uses. No start
 * value is read here: playback captures it when the tween first renders, so only ends are known at
 * this point.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace eng::tween {

using detail::Kind;
using detail::TweenNode;
using detail::Value4;

namespace {

// Dereferences the lookup unchecked, so the id must name a live tween; callers here pass one just
// created.
TweenNode& NodeOf(TweenId id) {
    return *TweenManager::Peek().Find(id);
}

Tween Make(Kind kind, SceneObject& target, Value4 end, float duration, uint8_t axes = detail::kAxesAll) {
    TweenId id = TweenManager::Get().Create(kind, target);
    TweenNode& node = NodeOf(id);
    node.end = end;
    // A negative duration becomes 0, which playback treats as finished as soon as the delay is
    // over.
    node.duration = std::max(0.f, duration);
    node.axes = axes;
    return Tween(id);
}

Value4 V(float x, float y = 0, float z = 0) {
    return Value4{{x, y, z, 0}};
}

}  // namespace

Tween Move(SceneObject& target, Vec3 worldEnd, float duration) {
    return Make(Kind::Move, target, V(worldEnd.x, worldEnd.y, worldEnd.z), duration);
}
// The y and z ends stay 0 but are never applied: the mask makes playback write back the target's
// current y and z. MoveX and MoveY can therefore run together on one object.
Tween MoveX(SceneObject& target, float worldX, float duration) {
    return Make(Kind::Move, target, V(worldX), duration, detail::kAxisX);
}
Tween MoveY(SceneObject& target, float worldY, float duration) {
    return Make(Kind::Move, target, V(0, worldY), duration, detail::kAxisY);
}
Tween LocalMove(SceneObject& target, Vec3 localEnd, float duration) {
    return Make(Kind::LocalMove, target, V(localEnd.x, localEnd.y, localEnd.z), duration);
}
Tween LocalMoveX(SceneObject& target, float localX, float duration) {
    return Make(Kind::LocalMove, target, V(localX), duration, detail::kAxisX);
}
Tween LocalMoveY(SceneObject& target, float localY, float duration) {
    return Make(Kind::LocalMove, target, V(0, localY), duration, detail::kAxisY);
}
Tween Scale(SceneObject& target, Vec3 localEnd, float duration) {
    return Make(Kind::Scale, target, V(localEnd.x, localEnd.y, localEnd.z), duration);
}
Tween Scale(SceneObject& target, float uniformEnd, float duration) {
    return Make(Kind::Scale, target, V(uniformEnd, uniformEnd, uniformEnd), duration);
}
Tween ScaleX(SceneObject& target, float localX, float duration) {
    return Make(Kind::Scale, target, V(localX), duration, detail::kAxisX);
}
Tween ScaleY(SceneObject& target, float localY, float duration) {
    return Make(Kind::Scale, target, V(0, localY), duration, detail::kAxisY);
}
// Only component 0 is used, and the angle is not wrapped: from a start read as 350 to an end of 10
// it turns back through 180.
Tween Rotate(SceneObject& target, float worldDegrees, float duration) {
    return Make(Kind::Rotate, target, V(worldDegrees), duration);
}
Tween LocalRotate(SceneObject& target, float localDegrees, float duration) {
    return Make(Kind::LocalRotate, target, V(localDegrees), duration);
}

// With 2 jumps, eased progress 0.25 is half of the first hop, where the lift equals the full
// power. A count of 0 would flatten the path to the line, hence the minimum of 1.
Tween Jump(SceneObject& target, Vec3 worldEnd, float power, int jumps, float duration) {
    Tween tween = Make(Kind::Jump, target, V(worldEnd.x, worldEnd.y, worldEnd.z), duration);
    TweenNode& node = NodeOf(tween.Id());
    node.jumpPower = power;
    node.jumpCount = std::max(1, jumps);
    return tween;
}

Sequence NewSequence(SceneObject& owner) {
    return Sequence(TweenManager::Get().Create(Kind::Sequence, owner));
}

int KillAll(const SceneObject& target, bool complete) {
    return TweenManager::Peek().KillAll(target, complete);
}

size_t ActiveCount() {
    return TweenManager::Peek().ActiveCount();
}

namespace detail {

// Either function may be empty: without a getter the start is all zeros, without a setter the
// values go nowhere.
Tween MakeValue(SceneObject& owner, std::function<Value4()> get, std::function<void(const Value4&)> set,
                Value4 end, float duration) {
    Tween tween = Make(Kind::Value, owner, end, duration);
    TweenNode& node = NodeOf(tween.Id());
    node.get = std::move(get);
    node.set = std::move(set);
    return tween;
}

Tween MakeFade(SceneObject& target, Component& component, FadeAccess access, float endAlpha, float duration) {
    Tween tween = Make(Kind::Fade, target, V(endAlpha), duration);
    TweenNode& node = NodeOf(tween.Id());
    node.component = Ref<Component>(&component);
    node.fadeAccess = access;
    return tween;
}

}  // namespace detail
}  // namespace eng::tween
