/*
 * Drives a cover through showing, locking and hiding by switching its scene object on and off and
 * setting one group opacity. Show and LockScreen record the variant and opacity, which OnEnable
 * applies again on activation. Hide either finishes at once or sets hideAni, after which Update
 * counts frame time until the cover goes. Each way of finishing ends in RunHideCallback.
 */
#include "Game/UI/Loading.h"

#include <utility>

#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kLockAlpha = 0.001f;  // invisible, yet the cover still takes the touches
}

void Loading::Awake() {
    UIBase::Awake();
}

void Loading::OnEnable() {
    UIBase::OnEnable();
    SetVariant(fullScreenVariant, variantAlpha);
    if (eng::ui::Text* tip = TipText.Get()) tip->GetSceneObject().SetActive(false);
}

bool Loading::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

void Loading::Show(bool worldTranslate) {
    // Both fields are stored before SetActive because OnEnable reads them. The SetVariant call
    // further down serves a cover that was already active, where OnEnable does not run again.
    fullScreenVariant = worldTranslate;
    variantAlpha = 1.f;
    GetSceneObject().SetActive(true);
    SetVariant(worldTranslate, 1.f);
    if (eng::ui::Text* tip = TipText.Get()) tip->GetSceneObject().SetActive(false);
}

void Loading::LockScreen() {
    fullScreenVariant = true;
    variantAlpha = kLockAlpha;
    GetSceneObject().SetActive(true);
    SetVariant(true, kLockAlpha);
}

// Call this after Show, since both Show and OnEnable switch the tip line off.
void Loading::ShowTip(std::string_view key) {
    eng::ui::Text* tip = TipText.Get();
    if (!tip) return;
    tip->GetSceneObject().SetActive(true);
    tip->SetText(Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(), key));
}

void Loading::Hide(bool Immediately, std::function<void()> action) {
    if (HideCallback && action) {
        HideCallback = [earlier = std::move(HideCallback), later = std::move(action)] {
            earlier();
            later();
        };
    } else if (action) {
        HideCallback = std::move(action);
    }
    deletaTime = 0.f;
    if (Immediately) {
        hideAni = false;
        GetSceneObject().SetActive(false);
        RunHideCallback();
        return;
    }
    // An inactive object gets no Update, so a timed hide would never end here and its action would
    // never run.
    if (!GetSceneObject().ActiveSelf()) {
        hideAni = false;
        RunHideCallback();
        return;
    }
    hideAni = true;
}

void Loading::Update() {
    if (!hideAni) return;
    const float d = deletaTime;
    // Both times count from the start of the hide. With a hold of 1 and a hideTime of 3, opacity
    // jumps to about 0.67 after the hold and reaches 0 at 3 seconds. With the defaults of 4 and 3,
    // the cover stays opaque and goes in the first update past 4 seconds.
    if (d > hideHoldTime) {
        SetAlpha(1.f - d / hideTime);
        if (d >= hideTime) {
            hideAni = false;
            GetSceneObject().SetActive(false);
            RunHideCallback();
            return;
        }
    }
    deletaTime += eng::Time::DeltaTime();
}

void Loading::RunHideCallback() {
    // The member is emptied before the action runs, so an action that calls Hide again starts a
    // fresh callback instead of chaining onto itself.
    std::function<void()> action = std::exchange(HideCallback, nullptr);
    if (action) action();
}

void Loading::SetVariant(bool fullScreen, float alpha) {
    if (eng::SceneObject* picture = FullScreen.Get()) picture->SetActive(fullScreen);
    if (eng::SceneObject* spinner = Spinner.Get()) spinner->SetActive(!fullScreen);
    SetAlpha(alpha);
}

void Loading::SetAlpha(float alpha) {
    if (eng::ui::CanvasGroup* g = group.Get()) g->SetAlpha(alpha < 0.f ? 0.f : alpha);
}

void Loading::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("group", group);
    fields.Field("FullScreen", FullScreen);
    fields.Field("Spinner", Spinner);
    fields.Field("hideTime", hideTime);
    fields.Field("hideHoldTime", hideHoldTime);
    fields.Field("TipText", TipText);
}
