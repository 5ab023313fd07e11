/*
 * Sets up a fish room by giving the fishing spot and the bucket the same facility record, so both
 * work on one stored count. Init hides the two parts, binds them, and then decides whether the
 * room's body blocks the way.
 */
#include "Game/World/FishRoomComponent.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"

void FishRoomComponent::Init() {
    // The base goes first so that the collider setting at the end has the last word on the body.
    FacilityComponent::Init();
    FishCushionComponent* cushion = CushionComponent.Get();
    ::BucketComponent* bucket = BucketComponent.Get();
    // Both parts are hidden before the user data is looked up, so the early return below leaves
    // them hidden.
    if (cushion) cushion->GetSceneObject().SetActive(false);
    if (bucket) bucket->GetSceneObject().SetActive(false);

    GameRoot* root = GameRoot::GetInstance();
    IUserDataMode* mode = root ? root->UserData().CurMode() : nullptr;
    if (!mode) return;
    // A missing record is treated like a closed room: the spot stays hidden and the body blocks.
    const std::shared_ptr<::FacilityData> record = mode->GetStageData().FindFacilityData(FacilityIdx());
    if (cushion) cushion->Init(record);
    if (bucket) bucket->Init(record);
    // Otters walk into an open room to fish; a closed one is in the way.
    if (eng::physics::BoxCollider2D* body = RigidCol.Get()) body->SetEnabled(!(record && record->IsOpen));
}

void FishRoomComponent::Serialize(eng::Fields& fields) {
    FacilityComponent::Serialize(fields);
    fields.Field("CushionComponent", CushionComponent);
    fields.Field("BucketComponent", BucketComponent);
    fields.Field("BucketCarryCasherTr", BucketCarryCasherTr);
}
