/*
 * Runs one showing of the ad vehicle after another on the same object. Init resets the state and
 * requests the two floating widgets, whose callbacks place them and consult the showing flag. The
 * trigger methods record the player's otter, Update opens the popup once that otter is idle, and
 * OneSecondUpdate counts the stay down to EndStay.
 */
#include "Game/World/AdVehicleComponent.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/World/OtterBase.h"
#include "Game/World/OtterLayers.h"
#include "Quilmar/Table/Define/VehicleInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int32_t kRideVehicle = 1;  // the Quilmar::VehicleInfo row of the vehicle a ride gives

// The bonus the label shows, or none without the row.
const Quilmar::VehicleInfoData* RideVehicleRow() {
    const Quilmar::VehicleInfo* table = Quilmar::Tables::Find<Quilmar::VehicleInfo>();
    return table ? table->GetData(kRideVehicle) : nullptr;
}

}  // namespace

void AdVehicleComponent::Init() {
    TargetObj = nullptr;
    IsOpenPopup = false;
    // Set before the requests below, because ShowBubble and ShowLabel read it to decide whether
    // their widget may be visible.
    showing = true;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    ActiveTime = root->VehicleSystem().ad_vehicle_time;

    eng::Ref<AdVehicleComponent> self(this);
    BubbleUI.Request(root->UISystem(), [self](VehicleBubbleUI* bubble) {
        if (AdVehicleComponent* vehicle = self.Get()) vehicle->ShowBubble(*bubble);
    });
    VehicleTextUI.Request(root->UISystem(), [self](VehicleUI* label) {
        if (AdVehicleComponent* vehicle = self.Get()) vehicle->ShowLabel(*label);
    });
}

void AdVehicleComponent::ShowBubble(VehicleBubbleUI& bubble) {
    // A bubble that arrives after the vehicle went away stays hidden until the next showing.
    Quilmar::Utility::SetActiveCheck(&bubble.GetSceneObject(), showing);
    // Without an anchor in the template the bubble hangs on the vehicle itself; the label does the
    // same.
    eng::SceneObject* anchor = VehicleBubbleTr ? VehicleBubbleTr.Get() : &GetSceneObject();
    bubble.Init(&anchor->GetTransform());
}

void AdVehicleComponent::ShowLabel(VehicleUI& label) {
    const Quilmar::VehicleInfoData* row = RideVehicleRow();
    if (!row)
        eng::Log::Warningf("AdVehicleComponent: VehicleInfo has no row {}; no bonus is shown", kRideVehicle);
    // Needs both the showing flag and the table row, so a label without a bonus to show stays
    // hidden.
    Quilmar::Utility::SetActiveCheck(&label.GetSceneObject(), showing && row);
    eng::SceneObject* anchor = VehicleTr ? VehicleTr.Get() : &GetSceneObject();
    label.Init(&anchor->GetTransform());
    if (row) label.SetText(row->buff_value());
}

void AdVehicleComponent::ActiveOff() {
    // Cleared first, so a widget still being loaded is hidden by its callback when it arrives;
    // those already present are hidden below.
    showing = false;
    if (VehicleBubbleUI* bubble = BubbleUI.Get())
        Quilmar::Utility::SetActiveCheck(&bubble->GetSceneObject(), false);
    if (VehicleUI* label = VehicleTextUI.Get())
        Quilmar::Utility::SetActiveCheck(&label->GetSceneObject(), false);
    Quilmar::Utility::SetActiveCheck(&GetSceneObject(), false);
}

void AdVehicleComponent::OneSecondUpdate() {
    if (!showing || IsOpenPopup) return;
    // Decrements before the test: with ActiveTime at 2, the first tick leaves 1 and the second
    // reaches 0 and ends the stay.
    if (--ActiveTime <= 0) EndStay();
}

void AdVehicleComponent::EndStay() {
    // Hiding needs no GameRoot, so it comes before the check. It also clears the showing flag,
    // which makes a later OnDestroy skip the notice removed below.
    ActiveOff();
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    root->GameNotification().RemoveNoti(NoticeComponent::NoticeType::Seaweed, &GetSceneObject());
    root->VehicleSystem().AdVehicleGone();
}

// Polls each frame because the otter may enter while still moving and stop only later.
void AdVehicleComponent::Update() {
    OtterBase* otter = TargetObj.Get();
    if (!otter || IsOpenPopup || !otter->IsIdle()) return;
    // Raised before the popup is requested, so the next frames do not request it again while the
    // otter stays idle.
    IsOpenPopup = true;
    if (GameRoot* root = GameRoot::GetInstance())
        root->UISystem().OpenUI<PopupVehicle>([](PopupVehicle* popup) { popup->Init(); }, {}, true, -1);
}

void AdVehicleComponent::OnTriggerEnter2D(eng::SceneObject& other) {
    if (!OtterLayers::IsPlayer(other)) return;
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* tycoon = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    // Takes the player's otter from the current game rather than from the object that touched the
    // trigger; without a running game nobody is recorded.
    TargetObj = tycoon ? tycoon->GetPlayer() : nullptr;
}

void AdVehicleComponent::OnTriggerExit2D(eng::SceneObject& other) {
    if (!OtterLayers::IsPlayer(other)) return;
    TargetObj = nullptr;
    // Lets the popup open again at the next visit, and lets the countdown go on.
    IsOpenPopup = false;
}

void AdVehicleComponent::OnDestroy() {
    // Gone with its stage while shown: its notice goes too.
    if (!showing) return;
    showing = false;
    if (GameRoot* root = GameRoot::GetInstance())
        root->GameNotification().RemoveNoti(NoticeComponent::NoticeType::Seaweed, &GetSceneObject());
}

void AdVehicleComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("VehicleTr", VehicleTr);
    fields.Field("VehicleBubbleTr", VehicleBubbleTr);
}
