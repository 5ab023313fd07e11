/*
 * Carries a screen through opening and closing. Show prepares a hidden screen by switching off its
 * children and close button; activation then runs OnEnable, which completes the show at once or
 * plays the show state, whose progress leads to OnShowBefore and OnShowAfter. Hide marks the
 * screen as hiding, blocks its input and plays "Hide", and OnHideAfter deactivates it. Show must
 * come before the activation, because on an active screen it only unblocks input.
 */
#include "Quilmar/UI/Base/UIBase.h"

#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/Utility/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Quilmar {

namespace {

// Both parameters are taken by value so that the suspended routine owns them; a reference to the
// caller's function would dangle after the first wait.
eng::Routine WaitThenRun(float seconds, std::function<void()> callback) {
    co_await eng::Seconds(seconds);
    if (callback) callback();
}

void SetEachDirectChildActive(eng::SceneObject& object, bool active) {
    for (const auto& child : object.Children()) Utility::SetActiveCheck(child.get(), active);
}

}  // namespace

void UIBase::SortingOrder::Serialize(eng::Fields& fields) {
    fields.Field("target", target);
    fields.Field("order", order);
}

void UIBase::Awake() {
    if (eng::ui::Button* button = closeBtn.Get()) {
        // The listener holds a Ref instead of `this`, so a click that arrives after the screen is
        // gone finds null.
        eng::Ref<UIBase> self(this);
        button->onClick.AddListener([self] {
            if (UIBase* screen = self.Get(); screen && !screen->IsDestroying()) screen->Hide();
        });
    }
}

void UIBase::OnEnable() {
    if (!activeAnimator) {
        OnShowBefore();
        OnShowAfter();
        // Repeats the base OnShowAfter for overrides that don't call it; no animator or timer
        // would turn the button on later.
        SetCloseButtonOn(true);
        return;
    }
    if (manualAnimator) return;
    if (!activeAnimator->Enabled()) activeAnimator->SetEnabled(true);
    // Starts from time 0 even if the animator was already in this state.
    activeAnimator->Play(uiShowStateName, 0, 0.f);
    if (closeBtn) {
        StopTouchLockTimer();
        eng::Ref<UIBase> self(this);
        // The button comes on at the timer or at OnShowAfter, whichever is first: with 0.5
        // seconds, reaching "Idle" at 0.3 enables it at 0.3, and reaching it at 0.8 enables it at
        // 0.5.
        touchLockTimer_ = WaitCallback(touchLockTime, [self] {
            if (UIBase* screen = self.Get()) screen->SetCloseButtonOn(true);
        });
    }
}

void UIBase::SaveOringSortingData() {
    if (eng::ui::Canvas* canvas = GetCanvas()) {
        originSortingData.sortingLayerName = canvas->SortingLayerName();
        originSortingData.sortingOrder = canvas->SortingOrder();
    }
}

int UIBase::GetSortingOrderLayer() {
    eng::ui::Canvas* canvas = GetCanvas();
    return canvas ? canvas->SortingOrder() : 0;
}

void UIBase::RecoverySortingData() {
    if (eng::ui::Canvas* canvas = GetCanvas()) {
        canvas->SetSortingLayerName(originSortingData.sortingLayerName);
        canvas->SetSortingOrder(originSortingData.sortingOrder);
    }
}

void UIBase::Show() {
    SetInputBlocked(false);
    eng::SceneObject& object = GetSceneObject();
    // A screen that is already shown keeps its close button usable: nothing would turn it on again.
    if (object.ActiveSelf()) return;
    SetCloseButtonOn(false);
    // Keeps the content unseen until OnShowBefore switches the children on again.
    SetEachDirectChildActive(object, false);
}

void UIBase::OnShowBefore() {
    SetEachDirectChildActive(GetSceneObject(), true);
    OnUIShowBefore.Fire();
}

void UIBase::OnShowAfter() {
    SetCloseButtonOn(true);
    OnUIShowAfter.Fire();
}

void UIBase::OnHideAfter() {
    // Cleared before the deactivation, so a "Hide" exit reported from here on is ignored by the
    // state machine.
    hiding_ = false;
    StopTouchLockTimer();
    if (eng::ui::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(0);
    GetSceneObject().SetActive(false);
    // Fires last, when the screen is already inactive, so an action that calls Show again gets the
    // full opening preparation.
    OnUIHideAfter.Fire();
}

void UIBase::Hide() {
    // Stands ahead of the guard, so an action assigned during a hide or on a hidden screen still
    // runs at the next call.
    OnUIHide.Fire();
    // A second close during the hide (or of a hidden screen) must not restart the animation: leaving
    // "Hide" early would cut it short and the screen's buttons would act twice.
    if (hiding_ || !GetSceneObject().ActiveSelf()) return;
    // Must be set before the animation starts, since the state machine passes on "Hide" notices
    // only while it is true.
    hiding_ = true;
    // A timer still running would turn the close button back on in the middle of the hide.
    StopTouchLockTimer();
    SetInputBlocked(true);
    SetCloseButtonOn(false);
    if (activeAnimator)
        activeAnimator->Play("Hide", -1, 0.f);
    else
        OnHideAfter();
}

eng::Transform* UIBase::GetCurrencyImgTr(int rewardtypeidx, int rewardidx) const {
    HudCurrencyTop* bar = CurrencyTop.Get();
    return bar ? bar->GetImageTr(rewardtypeidx, rewardidx) : nullptr;
}

void UIBase::ReOderParticleInUIBase() {
    eng::ui::Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const int base = canvas->SortingOrder();
    for (const SortingOrder& entry : sortingObjects) {
        eng::SceneObject* target = entry.target.Get();
        if (!target) continue;
        // A target with both components has only its canvas moved. With the screen at 200 and an
        // entry of 5, the result is 205.
        if (auto* subCanvas = target->GetComponent<eng::ui::Canvas>())
            subCanvas->SetSortingOrder(base + entry.order);
        else if (auto* particles = target->GetComponent<eng::gfx::ParticleSystem>())
            particles->Config().orderInLayer = base + entry.order;
    }
    if (!batchParticleOrder) return;
    // Runs after the entries and overwrites the order of listed particle systems it finds: at base
    // 200 they end at 288, whatever their own offset.
    GetSceneObject().GetComponentsInChildren<eng::gfx::ParticleSystem>(particleScratch_, false);
    for (eng::gfx::ParticleSystem* particles : particleScratch_)
        particles->Config().orderInLayer = base + kBatchParticleOrderOffset;
    // Drops the pointers, which could outlive their objects, but keeps the capacity for the next
    // call.
    particleScratch_.clear();
}

eng::RoutineHandle UIBase::WaitCallback(float time, std::function<void()> callback) {
    return StartRoutine(WaitThenRun(time, std::move(callback)));
}

eng::ui::Canvas* UIBase::GetCanvas() const {
    return GetComponent<eng::ui::Canvas>();
}

void UIBase::SetCloseButtonOn(bool on) {
    if (eng::ui::Button* button = closeBtn.Get()) button->SetInteractable(on);
}

void UIBase::SetInputBlocked(bool blocked) {
    auto* group = GetComponent<eng::ui::CanvasGroup>();
    if (!group) {
        // Without a group nothing is blocked, so one is added only at the first block.
        if (!blocked) return;
        group = GetSceneObject().AddComponent<eng::ui::CanvasGroup>();
    }
    group->SetInteractable(!blocked);
}

void UIBase::StopTouchLockTimer() {
    if (touchLockTimer_.IsValid()) StopRoutine(touchLockTimer_);
    touchLockTimer_ = {};
}

void UIBase::Serialize(eng::Fields& fields) {
    fields.Field("CurrencyTop", CurrencyTop);
    fields.Field("uiType", uiType, kUIBaseTypeNames);
    fields.Field("uiShowStateName", uiShowStateName);
    fields.Field("activeAnimator", activeAnimator);
    fields.Field("closeBtn", closeBtn);
    fields.Field("sortingObjects", sortingObjects);
    fields.Field("batchParticleOrder", batchParticleOrder);
    fields.Field("touchLockTime", touchLockTime);
    fields.Field("manualAnimator", manualAnimator);
}

}  // namespace Quilmar
