#pragma once
// PanAndZoom: the camera controller of the game scene (the mode's ingameCamera), on the object that
// carries the camera. At each fixed step it follows its target (the player otter) with a critically
// damped smoothing and zooms: by the mouse wheel where a mouse is used, otherwise by a two-finger pinch.
// Other parts take the camera for a moment to show an object (FoucsPosition, then FocusOff) and read
// whether a finger is on the world (isTouching).
//
// Zoom rule: size' = max(5, size × old distance / new distance), taken only when below maxZoomOutSize
// (a step that would reach it is refused whole); nothing while a tutorial runs. The zoom is about the
// camera's centre.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"

namespace eng {
class Transform;
}  // namespace eng
namespace eng::gfx {
class Camera;
}  // namespace eng::gfx

class PanAndZoom : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::gfx::Camera> cam;  // moved and zoomed; the main camera when missing
    bool useMouse = true;            // mouse-wheel zoom allowed
    float mouseScrollSpeed = 2.f;    // zoom factor of one wheel step
    bool controlCamera = true;       // zoom steps change the camera
    bool ignoreUI = false;           // a touch that begins over a UI element still counts
    float maxZoomOutSize = 14.5f;    // exclusive upper limit of the orthographic size

    // ---- run time ----
    eng::Ref<eng::SceneObject> Target;        // followed
    eng::Ref<eng::SceneObject> PlayerTarget;  // the player otter, followed again after a focus
    bool IsFocusing = false;                  // no following and no touch handling
    bool canUseMouse = false;                 // not a phone and a mouse is present (decided at start)
    eng::Vec3 velocity;                       // state of the follow smoothing

    // A touch on the world is in progress: set when one finger (or the left mouse button) lands outside
    // the UI (or by a pinch), cleared only when a lone finger lifts. Tracked on desktops too.
    bool isTouching() const { return _isTouching; }

    // Glides the camera to (target x, target y, -10) in 1 s with the default easing; following and
    // touch handling stop until FocusOff.
    void FoucsPosition(const eng::Transform& target);
    // Follows the player again from the next fixed step.
    void FocusOff();

    // A zoom by the ratio of two finger (or wheel) distances; see the zoom rule above.
    void Zoom(float oldDistance, float newDistance);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    eng::gfx::Camera* Camera();
    void MouseWheelStep();
    void TouchStep(bool pinchZooms);
    bool IsOverUI(eng::Vec2 screen);

    bool _isTouching = false;
    eng::tween::Tween _focusTween;
    std::vector<eng::ui::RaycastHit> _hits;  // kept: the touch step runs every fixed step
};
