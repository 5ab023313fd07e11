/*
 * Runs a two-state switch whose knob, background and icons move together. Awake measures the stops
 * and hooks the button, Start draws the resting state, and a click sets the switching flag that
 * lets Update advance the slide. Until the slide finishes, isOn still holds the old state, and the
 * drawing methods blend from it toward its opposite.
 */
#include "Game/UI/Component/ToggleController.h"

#include <algorithm>

#include "Quilmar/Utility/Utility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/IFadeable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Null references are skipped; an icon without an IFadeable is still switched on or off, just not
// faded.
void ShowIcons(const std::vector<eng::Ref<eng::SceneObject>>& icons, bool active, float alpha) {
    for (const eng::Ref<eng::SceneObject>& icon : icons) {
        eng::SceneObject* object = icon.Get();
        if (!object) continue;
        Quilmar::Utility::SetActiveCheck(object, active);
        if (auto* fade = object->GetComponent<eng::tween::IFadeable>()) fade->SetAlpha(alpha);
    }
}

}  // namespace

void ToggleController::Awake() {
    const eng::ui::RectTransform* track = toggle.Get();
    const eng::ui::RectTransform* knob = handle.Get();
    const float trackWidth = track ? track->SizeDelta().x : 0.f;
    const float knobWidth = knob ? knob->SizeDelta().x : 0.f;
    // Stops are measured from the centre: a track 100 wide, a knob 40 wide and an offset of 6 give
    // 50 - 20 - 6 = 24, so rightOn has on at 24 and off at -24.
    const float reach = trackWidth / 2.f - knobWidth / 2.f - handleOffset;
    onX = direction == dir::rightOn ? reach : -reach;
    offX = -onX;
    if (eng::ui::Button* button = toggleBtn.Get()) {
        const eng::Ref<ToggleController> self(this);
        button->onClick.AddListener([self] {
            if (ToggleController* controller = self.Get()) controller->StartSwitch();
        });
    }
}

void ToggleController::Start() {
    ShowState();
}

void ToggleController::StartSwitch() {
    if (switching) return;
    switching = true;
    // Draws the start of the blend at once, which activates the incoming icons at alpha 0.
    ShowBlend(0.f);
}

void ToggleController::Update() {
    if (!switching) return;
    switchProgress += speed * eng::Time::DeltaTime();
    // The clamp stops the knob from passing its stop: 0.9 plus 6 * 0.02 is 1.02, drawn as 1.
    ShowBlend(std::min(switchProgress, 1.f));
    if (switchProgress > 1.f) FinishSwitch();
}

void ToggleController::OnDisable() {
    // A slide cut off by its popup closing still counts: the tap was made.
    if (switching) FinishSwitch();
}

// The flip comes before ShowState, so the knob rests where the blend ended. clickAction runs last
// and sees the switch settled, with IsSwitching false.
void ToggleController::FinishSwitch() {
    switching = false;
    switchProgress = 0.f;
    isOn = !isOn;
    ShowState();
    if (clickAction) clickAction(isOn);
}

void ToggleController::ShowState() {
    PlaceKnob(0.f);
    ShowIcons(onIcon, isOn, 1.f);
    ShowIcons(offIcon, !isOn, 1.f);
}

void ToggleController::ShowBlend(float t) {
    PlaceKnob(t);
    const float onWeight = isOn ? 1.f - t : t;
    ShowIcons(onIcon, true, onWeight);
    ShowIcons(offIcon, true, 1.f - onWeight);
}

void ToggleController::PlaceKnob(float t) {
    if (eng::ui::RectTransform* knob = handle.Get()) {
        // With stops 24 and -24, isOn true and t 0.25, x is 24 - 48 * 0.25 = 12 and the on colour
        // weighs 0.75.
        const float x = StopOf(isOn) + (StopOf(!isOn) - StopOf(isOn)) * t;
        knob->SetAnchoredPosition({x, knob->AnchoredPosition().y});
    }
    const float onWeight = isOn ? 1.f - t : t;
    if (eng::ui::Image* background = toggleBgImage.Get())
        background->SetColor(eng::Color::Lerp(offColorBg, onColorBg, onWeight));
}

void ToggleController::Serialize(eng::Fields& fields) {
    fields.Field("isOn", isOn);
    fields.Field("onColorBg", onColorBg);
    fields.Field("offColorBg", offColorBg);
    fields.Field("toggleBgImage", toggleBgImage);
    fields.Field("toggle", toggle);
    fields.Field("toggleBtn", toggleBtn);
    fields.Field("handle", handle);
    fields.Field("handleOffset", handleOffset);
    fields.Field("onIcon", onIcon);
    fields.Field("offIcon", offIcon);
    fields.Field("speed", speed);
    fields.Field("direction", direction, dirNames);
}
