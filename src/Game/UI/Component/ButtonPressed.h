#pragma once
// ButtonPressed: a hold-to-repeat button. A tap fires OnPressed once, on release; holding it fires
// first once more than click_interval has been counted, then every click_interval until fastPressCnt
// repeats have fired, then every click_interval_fast; a release after a repeat fires nothing more.
// Drags over it are taken and ignored (a scroll view under it does not scroll from it).
//
// It is a Selectable: not interactable (its own flag off, or a CanvasGroup above that blocks input, as a
// closing screen's does) it ignores presses, stops a running hold at the next frame and fires nothing
// on release. Its animator, when the object has one, plays NormalTrigger on each repeat, PressedTrigger
// on a tap and DisabledTrigger while it is not interactable.
//
// Template fields, with the Selectable ones ("interactable", "transition", "targetGraphic", ...):
//     {"type": "ButtonPressed", "NormalTrigger": "Normal", "PressedTrigger": "Pressed",
//      "DisabledTrigger": "Disabled", "click_interval": 0.5, "click_interval_fast": 0.03, "fastPressCnt": 10}
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace eng::anim {
class Animator;
}

class ButtonPressed : public eng::ui::Selectable,
                      public eng::ui::IBeginDragHandler,
                      public eng::ui::IDragHandler,
                      public eng::ui::IEndDragHandler {
  public:
    // ---- template fields ----
    std::string NormalTrigger = "Normal";      // animator state of the idle button
    std::string PressedTrigger = "Pressed";    // animator state played on a tap
    std::string DisabledTrigger = "Disabled";  // animator state of a disabled button
    float click_interval = 0.5f;               // seconds between the first fastPressCnt repeats
    float click_interval_fast = 0.03f;         // seconds between the repeats after them
    int fastPressCnt = 10;                     // slow repeats before the fast ones

    // ---- state of the current hold ----
    bool pressed = false;   // the button is held
    float deltaTime = 0.f;  // seconds counted toward the next repeat
    int pressedCnt = 0;     // repeats fired during this hold

    // The press action, set by the button's owner.
    std::function<void()> OnPressed;
    // The object's own animator, taken at creation; may be absent.
    eng::Ref<eng::anim::Animator> animator;

    // Plays DisabledTrigger (and forgets the repeats of this hold) when it turns false, NormalTrigger
    // when it turns true; then stores it. Interactable() reads the stored flag.
    void SetInteractable(bool value) override;
    // Ends the current hold as a deactivation does; bindable from templates.
    void OnCancel();

    void OnPointerDown(eng::ui::PointerEventData& event) override;
    void OnPointerUp(eng::ui::PointerEventData& event) override;
    void OnBeginDrag(eng::ui::PointerEventData&) override {}
    void OnDrag(eng::ui::PointerEventData&) override {}
    void OnEndDrag(eng::ui::PointerEventData&) override {}

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // The second look at the state: an animator that was still loading its controller, or that played
    // its default state over the first refresh, ends up in the right state all the same.
    static eng::Routine RefreshAfterTwoFrameEnds(eng::Ref<ButtonPressed> self);
    // The animator shows NormalTrigger or DisabledTrigger as the flag says, unless it already does.
    void RefreshState();
    void Play(const std::string& state);
    void Fire();
    void ResetHold();
};
