/*
 * Turns the pressed and interactable state into a tint or a scale. Pointer handlers and setters
 * change the state and then call RefreshLook, which works out the whole look again from the
 * current fields. LateUpdate compares interactability with the value last shown, because a
 * CanvasGroup can change it without calling in here.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

namespace {
constexpr EnumName<Transition> kTransitionNames[] = {
    {"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"Scale", Transition::Scale}};
}

void ColorBlock::Serialize(Fields& f) {
    f.Field("normal", normal);
    f.Field("pressed", pressed);
    f.Field("disabled", disabled);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Dropping the press here means that switching back on does not bring back a pressed look.
    if (!on) pressed_ = false;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetTransition(Transition t) {
    // The old transition's effect is undone before the switch, since RefreshLook sets a tint only
    // in ColorTint mode and would leave the old one behind.
    if (Graphic* g = targetGraphic_.Get()) g->SetTint(Color::White());
    ApplyScale(false);
    transition_ = t;
    RefreshLook();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // Later refreshes reach only the new graphic, so the old one is set back to white now.
    if (Graphic* old = targetGraphic_.Get()) old->SetTint(Color::White());
    targetGraphic_ = g;
    RefreshLook();
}

void Selectable::Awake() {
    // A graphic that is already set is kept; the lookup only fills a gap.
    if (targetGraphic_.IsNull()) targetGraphic_ = GetComponent<Graphic>();
    RefreshLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshLook();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshLook();
}

void Selectable::LateUpdate() {
    if (IsInteractable() != lookInteractable_) RefreshLook();
}

void Selectable::RefreshLook() {
    const bool interactable = IsInteractable();
    lookInteractable_ = interactable;
    // pressed_ can still be true when a CanvasGroup starts blocking, so the look tests
    // interactability as well.
    const bool pressed = pressed_ && interactable && IsActiveAndEnabled();
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.Get())
            g->SetTint(!interactable ? colors_.disabled : pressed ? colors_.pressed : colors_.normal);
    }
    ApplyScale(transition_ == Transition::Scale && pressed);
}

void Selectable::ApplyScale(bool pressed) {
    Transform& t = GetTransform();
    // scaled_ lets the factor apply once per press. Without it, a second refresh at 0.95 would
    // shrink the object to 0.9025 and store the shrunken scale as the rest scale.
    if (pressed && !scaled_) {
        restScale_ = t.LocalScale();
        t.SetLocalScale({restScale_.x * pressedScale_, restScale_.y * pressedScale_, restScale_.z});
        scaled_ = true;
    } else if (!pressed && scaled_) {
        t.SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Selectable::SerializeSelectable(Fields& f) {
    f.Field("interactable", interactable_);
    f.Field("transition", transition_, kTransitionNames);
    f.Field("targetGraphic", targetGraphic_);
    f.Field("colors", colors_);
    f.Field("pressedScale", pressedScale_);
}

}  // namespace eng::ui
