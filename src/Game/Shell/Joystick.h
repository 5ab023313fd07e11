#pragma once
// Joystick: the on-screen joystick of the game root's HUD. Its object is the touch area (a raycast
// target of the UI event system); the base image appears under the finger that lands there and the knob
// follows the finger within the base's radius. At each fixed step the bound player otter moves at its
// full speed in the knob's direction, however far the knob is pushed.
//
// A touch is read only while exactly one finger is on the screen: a second finger freezes the knob and
// the player keeps the last direction until the first finger lifts. While IsLock is set a new touch is
// ignored and the player is not moved.
#include "Game/World/OtterBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/EventHandlers.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

class Joystick : public eng::Component,
                 public eng::ui::IPointerDownHandler,
                 public eng::ui::IPointerUpHandler,
                 public eng::ui::IDragHandler {
  public:
    // ---- template fields ----
    eng::Ref<eng::ui::Image> _joystickBack;  // the base; shown while a finger is down
    eng::Ref<eng::ui::Image> _joystickHead;  // the knob, a child of the base
    float _defaultCamera = 10.f;             // the main camera's size after Init

    // While set, a new touch is ignored and the player is not moved (the first-play guidance sets it).
    bool IsLock = false;

    // Binds the joystick to the player of the registered tycoon mode, sets the main camera's size to
    // _defaultCamera, shows the joystick and hides its base. Without a registered mode: nothing.
    void Init();
    // The bound player, or null.
    OtterBase* Player() const { return _player.Get(); }
    // A finger is down on the joystick area (the player moves unless locked).
    bool IsTouch() const { return _isTouch; }
    // The stick's direction: unit length, or zero when the knob is at the centre.
    eng::Vec3 MoveDirection() const { return _vectorMove; }

    void OnPointerDown(eng::ui::PointerEventData& event) override;
    void OnDrag(eng::ui::PointerEventData& event) override;
    void OnPointerUp(eng::ui::PointerEventData& event) override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    // Places the knob toward `pointer` (screen px), at most _radius from the base's centre, and takes
    // its direction.
    void StickStep(eng::Vec2 pointer);
    void ShowBase(bool shown);

    eng::Ref<eng::ui::RectTransform> _backRectTransform;
    eng::Ref<eng::ui::RectTransform> _headRectTransform;
    float _radius = 0.f;  // canvas units: half the base's width
    bool _isTouch = false;
    eng::Vec3 _vectorMove;
    eng::Ref<OtterBase> _player;
};
