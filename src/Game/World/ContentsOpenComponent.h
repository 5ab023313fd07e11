#pragma once
// ContentsOpenComponent: the unlock spot of one facility. Only the spot of the closed facility whose
// unlock order is next is shown. While the player's otter stands on it, money flows into the facility in
// accelerating ticks (see UnlockPayment) until the opening cost is paid; then the facility's open action
// runs. Template fields: "FacilitySprite" (optional), "NewRoot" (the label's anchor), "MoneyRootTr" (where
// the coins fly to).
#include <cstdint>
#include <functional>
#include <memory>

#include "Game/Data/FacilityData.h"
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/rx/Bag.h"

class OtterBase;

class ContentsOpenComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::gfx::SpriteRenderer> FacilitySprite;  // shows the facility's picture; may be none
    eng::Ref<eng::SceneObject> NewRoot;
    eng::Ref<eng::SceneObject> MoneyRootTr;

    // ---- set by Set ----
    eng::Ref<::NewFacilityUI> NewFacilityUI;
    std::shared_ptr<::FacilityData> FacilityData;
    std::function<void()> OpenAction;
    eng::Ref<OtterBase> Player;
    int32_t FacilityOpenOrder = 0;
    bool IsNoneFocusTargetFacility = false;  // stage 1, order 3: the camera does not go there
    int32_t GoalCount = 0;

    // ---- payment state ----
    bool OnEnter = false;
    int32_t MoneySpeedCount = 0;
    float FacilityOpenSpeed = 0.2f;
    float moneydeltime = 0.f;

    // Prepares the spot for `facilitydata`; `openaction` runs once the cost is paid.
    void Set(std::shared_ptr<::FacilityData> facilitydata, std::function<void()> openaction);
    // Hides the label and runs the open action.
    void OpenFacility();

    void Serialize(eng::Fields& fields) override;

  protected:
    virtual void OnTriggerEnter2D(eng::SceneObject& other) override;
    virtual void OnTriggerExit2D(eng::SceneObject& other) override;
    virtual void Update() override;
    void OnDestroy() override { disposables.Clear(); }

  private:
    bool IsClosed() const { return FacilityData && !FacilityData->IsOpen; }
    bool IsNext(int32_t order) const { return IsClosed() && FacilityOpenOrder == order; }
    void OnOrderChanged(int32_t order);
    void PlayMoneyEffect();

    eng::rx::Bag disposables;
};
