#pragma once
// FishRoomComponent: a fish room (facility 101..111): a fishing spot where otters catch fish and a bucket
// that stacks them until carrying otters take them away. Both share the room's record, whose stored
// count is the number of fish in the bucket. The room's body blocks the way only while it is closed.
// Template fields, besides the facility's: "CushionComponent", "BucketComponent", "BucketCarryCasherTr"
// (where carrying otters stand to take fish).
#include "Game/World/BucketComponent.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "engine/core/Ref.h"

class FishRoomComponent : public FacilityComponent {
  public:
    // ---- template fields ----
    eng::Ref<FishCushionComponent> CushionComponent;
    eng::Ref<::BucketComponent> BucketComponent;
    eng::Ref<eng::SceneObject> BucketCarryCasherTr;

    // The facility's set-up, then the spot and the bucket bound to the room's record.
    void Init() override;

    FishCushionComponent* GetCushionComponent() const { return CushionComponent.Get(); }
    ::BucketComponent* GetBucketComponent() const { return BucketComponent.Get(); }
    eng::SceneObject* GetBucketCarryCasherTr() const { return BucketCarryCasherTr.Get(); }

    void Serialize(eng::Fields& fields) override;
};
