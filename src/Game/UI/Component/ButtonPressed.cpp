/*
 * Turns pointer input into press actions along two exclusive paths. OnPointerDown only marks the
 * hold; Update then counts time and calls Fire for each repeat, while OnPointerUp fires the action
 * itself when no repeat has happened. The count in pressedCnt links the two: it picks the repeat
 * speed and tells the release whether this was a plain tap. The animator is optional, and without
 * one the presses work the same.
 */
#include "Game/UI/Component/ButtonPressed.h"

#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

namespace {

constexpr const char* kClickSound = "btn";

void PlayClickSound() {
    if (SoundPlayer* sounds = SoundPlayer::Instance()) sounds->PlaySound(kClickSound);
}

}  // namespace

void ButtonPressed::Awake() {
    Selectable::Awake();
    animator = GetComponent<eng::anim::Animator>();
}

void ButtonPressed::OnEnable() {
    RefreshState();
}

void ButtonPressed::Start() {
    StartRoutine(RefreshAfterTwoFrameEnds(eng::Ref<ButtonPressed>(this)));
}

eng::Routine ButtonPressed::RefreshAfterTwoFrameEnds(eng::Ref<ButtonPressed> self) {
    co_await eng::EndOfFrame();
    co_await eng::EndOfFrame();
    if (ButtonPressed* button = self.Get()) button->RefreshState();
}

void ButtonPressed::OnDisable() {
    Selectable::OnDisable();
    ResetHold();
}

void ButtonPressed::SetInteractable(bool value) {
    // Compared before the base call stores the new flag; afterwards the values would match and no
    // animation would play. Setting the same value again leaves the animation alone.
    if (value != Interactable()) {
        if (!value) {
            Play(DisabledTrigger);
            pressedCnt = 0;
        } else {
            Play(NormalTrigger);
        }
    }
    Selectable::SetInteractable(value);
}

void ButtonPressed::OnCancel() {
    ResetHold();
}

void ButtonPressed::OnPointerDown(eng::ui::PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) pressed = true;
}

void ButtonPressed::OnPointerUp(eng::ui::PointerEventData& event) {
    Selectable::OnPointerUp(event);
    // The hold is left marked here; Update clears it on its next run while the button is still not
    // interactable.
    if (!IsInteractable()) return;
    pressed = false;
    // A hold that already repeated has done its work; only a plain tap fires on release.
    if (pressedCnt <= 0) {
        Play(PressedTrigger);
        if (OnPressed) OnPressed();
        PlayClickSound();
    }
    deltaTime = 0.f;
    pressedCnt = 0;
}

void ButtonPressed::Update() {
    if (!pressed) return;
    if (!IsInteractable()) {
        pressed = false;
        return;
    }
    // With the defaults, counts 0 to 9 wait 0.5 seconds each, so ten slow repeats take more than 5
    // seconds; from count 10 on the wait is 0.03 seconds.
    const float interval = pressedCnt < fastPressCnt ? click_interval : click_interval_fast;
    // Tested before this frame's time is added, and Fire drops any excess, so a frame gives one
    // repeat at most. At 60 frames per second the fast interval is passed after two frames (0.033
    // > 0.03), which makes a repeat every second frame.
    if (deltaTime > interval) Fire();
    deltaTime += eng::Time::DeltaTime();
}

void ButtonPressed::Fire() {
    Play(NormalTrigger);
    PlayClickSound();
    if (OnPressed) OnPressed();
    pressedCnt += 1;
    deltaTime = 0.f;
}

void ButtonPressed::ResetHold() {
    pressed = false;
    deltaTime = 0.f;
    pressedCnt = 0;
}

void ButtonPressed::RefreshState() {
    const std::string& wanted = Interactable() ? NormalTrigger : DisabledTrigger;
    if (!Interactable()) pressedCnt = 0;
    eng::anim::Animator* anim = animator.Get();
    // A state that already shows is not restarted, so the repeated refreshes cause no visible
    // jump. Play has no such test, since each repeat must start its animation from the beginning.
    if (anim && anim->CurrentState(0) != wanted) anim->Play(wanted, 0, 0.f);
}

void ButtonPressed::Play(const std::string& state) {
    if (eng::anim::Animator* anim = animator.Get()) anim->Play(state, 0, 0.f);
}

void ButtonPressed::Serialize(eng::Fields& fields) {
    SerializeSelectable(fields);
    fields.Field("NormalTrigger", NormalTrigger);
    fields.Field("PressedTrigger", PressedTrigger);
    fields.Field("DisabledTrigger", DisabledTrigger);
    fields.Field("click_interval", click_interval);
    fields.Field("click_interval_fast", click_interval_fast);
    fields.Field("fastPressCnt", fastPressCnt);
}
