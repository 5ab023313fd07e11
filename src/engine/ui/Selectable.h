#pragma once
// eng::ui::Selectable: the interactive part shared by Button, Toggle, Dropdown and InputField: the
// interactable switch and the pressed/disabled look. Template fields:
//     "interactable": true, "transition": "ColorTint" | "Scale" | "None", "targetGraphic": "path",
//     "colors": {"normal": "#FFFFFF", "pressed": "#C8C8C8", "disabled": "#C8C8C880"},
//     "pressedScale": 0.95
// ColorTint tints the target graphic (the Graphic on the same object when none is named) without touching
// its own colour; Scale multiplies the object's local scale while pressed and restores it on release.
// A selectable is interactable when its own flag is on and every CanvasGroup above allows interaction;
// a non-interactable one still takes raycasts (so nothing behind it reacts) but ignores them.
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIComponent.h"

namespace eng::ui {

enum class Transition : uint8_t { None, ColorTint, Scale };

struct ColorBlock {
    Color normal = Color::White();
    Color pressed = {0.78f, 0.78f, 0.78f, 1.f};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
    void Serialize(Fields& fields);
};

class Selectable : public UIComponent, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool Interactable() const { return interactable_; }
    // Virtual: a subclass may follow the change with a look of its own (an animator state).
    virtual void SetInteractable(bool on);
    // Own flag and every CanvasGroup above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    float PressedScale() const { return pressedScale_; }  // multiple of the scale, typical 0.9..1
    void SetPressedScale(float s) { pressedScale_ = s; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;  // follows CanvasGroup changes
    void SerializeSelectable(Fields& fields);
    // Applies the look for the current state.
    void RefreshLook();

  private:
    void ApplyScale(bool pressed);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    float pressedScale_ = 0.95f;
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1.f, 1.f, 1.f};
    bool lookInteractable_ = true;
};

}  // namespace eng::ui
