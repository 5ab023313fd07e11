#pragma once
// AdVehicleComponent: the ad vehicle, a scooter that stands at one of the stage's vehicle points from
// time to time and offers the player a ride. The stage creates it once ("Ad_Vehicle", under the stage)
// and shows it again at each appearance (InGameStage::ActiveOnAdVehicle, which places it, runs Init,
// activates it and posts its notice).
//
// While the player's otter stands still on it (idle or waiting) the vehicle popup opens, once per stay on
// the vehicle; leaving and coming back allows it again. Over it floats an inviting bubble, under it the
// ride's speed bonus. Its stay lasts ActiveTime seconds, counted on the root's one-second tick while the
// offer is not open; at 0 it goes away with its notice and the count toward the next vehicle restarts.
//
// Template fields:
//     {"type": "AdVehicleComponent", "VehicleTr": "LabelAnchor", "VehicleBubbleTr": "BubbleAnchor"}
// with a trigger collider on the same object.
#include <cstdint>

#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/VehicleUI.h"
#include "Quilmar/UI/Base/WorldUI/VehicleBubbleUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OtterBase;

class AdVehicleComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> VehicleTr;        // anchor of the bonus label
    eng::Ref<eng::SceneObject> VehicleBubbleTr;  // anchor of the bubble

    // ---- run time ----
    OwnedFloatingUI<VehicleBubbleUI> BubbleUI;  // requested at the first showing, reused afterwards
    OwnedFloatingUI<VehicleUI> VehicleTextUI;   // the bonus label, likewise
    eng::Ref<OtterBase> TargetObj;              // the player's otter while it is on the vehicle
    bool IsOpenPopup = false;                   // the popup opened during the player's current stay
    int32_t ActiveTime = 0;                     // seconds of the vehicle's stay left

    // Set-up for one showing: nobody on it, the stay at VehicleSystem::ad_vehicle_time, the bubble and the
    // label (with the bonus of Quilmar::VehicleInfo row 1) shown over it.
    void Init();
    // Hides the bubble, the label and the vehicle.
    void ActiveOff();
    // One second of the stay (the vehicle timer's tick); the stay waits while the offer is open.
    void OneSecondUpdate();

    // While shown and not hidden since.
    bool IsShowing() const { return showing; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void OnDestroy() override;

  private:
    // The stay is over: hidden, its notice removed, the next vehicle counted for from 0.
    void EndStay();
    void ShowBubble(VehicleBubbleUI& bubble);
    void ShowLabel(VehicleUI& label);

    bool showing = false;
};
