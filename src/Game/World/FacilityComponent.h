#pragma once
// FacilityComponent: the base of every facility of a stage (fish rooms, racks, the counter, cooking
// stations). Its facility index binds it to its live record and to the table rows of the facility and of
// the current stage. Closed, it shows only its unlock spot; open, its body is solid and its open objects
// are shown. Template fields: "FacilityTypeIdx", "RigidCol", "FacilityOpenList", "ConsumerWaitTr",
// "ContentsOpenComponent".
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "Quilmar/Scripts/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ContentsOpenComponent;
class InGameStage;
class OtterBase;
namespace eng::physics {
class BoxCollider2D;
}

class FacilityComponent : public eng::Component {
  public:
    // ---- template fields ----
    Config::FacilityTypeIdx FacilityTypeIdx = Config::FacilityTypeIdx::None;
    eng::Ref<eng::physics::BoxCollider2D> RigidCol;
    std::vector<eng::Ref<eng::SceneObject>> FacilityOpenList;  // shown only while open
    std::vector<eng::Ref<eng::SceneObject>> ConsumerWaitTr;    // where customers stand
    eng::Ref<::ContentsOpenComponent> ContentsOpenComponent;

    // ---- set by Init ----
    std::shared_ptr<::FacilityData> FacilityData;
    int32_t BaseCapacity = 0;
    int32_t CapacityMaxCount = 0;
    eng::Ref<::InGameStage> InGameStage;
    eng::Ref<OtterBase> Player;

    // ---- virtual operations, in slot order ----
    // Binds the record and sets the facility up; runs at stage load and again when it opens.
    virtual void Init();
    // The next customer spot, in turn through ConsumerWaitTr; null without spots.
    virtual eng::SceneObject* GetConsumerTr();
    // Whether the stored items reached the capacity; false without a record.
    virtual bool IsMaxCountCheck();

    // ---- other operations ----
    // The spot at `order` of ConsumerWaitTr (the checkout queue); null out of range.
    eng::SceneObject* GetConsumerTr(int32_t order) const;
    // The unlock spot's open action.
    void OpenFacility();
    bool IsOpenFacility() const { return FacilityData && FacilityData->IsOpen; }
    const std::shared_ptr<::FacilityData>& GetFacilityData() const { return FacilityData; }
    // The unlock spot's object (the guidance arrow points at it); null without one.
    eng::SceneObject* GetContentsOpenComponentTr() const;
    int32_t FacilityIdx() const { return static_cast<int32_t>(FacilityTypeIdx); }

    void Serialize(eng::Fields& fields) override;

  private:
    // Shows the open state: the body, the open objects. Only from Init, so that an open record always
    // comes with a world set up for it.
    void ApplyOpenState();
    // Sound and the first customers after the opening; failures are logged, the opening stands.
    void AfterOpening();

    int32_t consumerOrder = 0;
};
