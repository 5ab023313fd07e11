/*
 * Init keeps the target's scene object, and both the per-frame and the on-demand placement resolve
 * it again through Target(), so no raw Transform pointer is held between calls.
 */
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

#include "engine/assets/Fields.h"

void InGameFloatingUI::Init(eng::Transform* target) {
    FollowTrans = target ? &target->GetSceneObject() : nullptr;
    UpdatePos();
}

void InGameFloatingUI::LateUpdate() {
    eng::Transform* target = Target();
    if (!target) {
        // Nothing here turns the object back on: a later Init moves the element but leaves it
        // hidden.
        GetSceneObject().SetActive(false);
        return;
    }
    if (TrackingPos) GetTransform().SetPosition(target->Position() + OffsetVec);
    if (TrackingScale) GetTransform().SetLocalScale(target->LocalScale());
}

void InGameFloatingUI::UpdatePos() {
    if (eng::Transform* target = Target()) SetUpdatePos(target->Position());
}

void InGameFloatingUI::SetUpdatePos(eng::Vec3 position) {
    GetTransform().SetPosition(position + OffsetVec);
}

eng::Transform* InGameFloatingUI::Target() const {
    eng::SceneObject* object = FollowTrans.Get();
    // An object already being destroyed counts as gone even while its reference still resolves.
    return object && !object->IsDestroying() ? &object->GetTransform() : nullptr;
}

void InGameFloatingUI::Serialize(eng::Fields& fields) {
    fields.Field("TrackingScale", TrackingScale);
    fields.Field("TrackingPos", TrackingPos);
    fields.Field("OffsetVec", OffsetVec);
}
