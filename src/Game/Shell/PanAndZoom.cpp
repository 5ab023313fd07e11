#include "Game/Shell/PanAndZoom.h"

#include <algorithm>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/World/OtterBase.h"
#include "engine/assets/Fields.h"
#include "engine/core/Smoothing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace {
constexpr float kCameraZ = -10.f;
constexpr float kFollowSmoothTime = 0.15f;  // seconds
constexpr float kMinSize = 5.f;             // the closest zoom
constexpr float kStartSize = 12.f;          // a fresh stage's zoom, set a moment after the start
constexpr float kStartSizeDelay = 1.f;      // seconds
constexpr float kFocusDuration = 1.f;       // seconds

using eng::input::Input;
using eng::input::TouchPhase;
}  // namespace

void PanAndZoom::Start() {
    IsFocusing = false;
    const eng::PlatformKind platform = eng::Platform::Kind();
    canUseMouse =
        platform != eng::PlatformKind::Android && platform != eng::PlatformKind::IOS && Input::MousePresent();
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    OtterBase* player = mode ? mode->GetPlayer() : nullptr;
    PlayerTarget = player ? &player->GetSceneObject() : nullptr;
    Target = PlayerTarget;
    if (!root) return;
    // The joystick's binding set the size to 10 just before; a fresh stage settles at 12.
    eng::Ref<PanAndZoom> self(this);
    root->WaitTimeAndCallback(kStartSizeDelay, [self] {
        PanAndZoom* controller = self.Get();
        eng::gfx::Camera* camera = controller ? controller->Camera() : nullptr;
        if (camera) camera->SetOrthographicSize(kStartSize);
    });
}

eng::gfx::Camera* PanAndZoom::Camera() {
    if (!cam) cam = eng::gfx::Camera::Main();
    return cam.Get();
}

void PanAndZoom::FixedUpdate() {
    eng::SceneObject* target = Target.Get();
    if (!target || IsFocusing) return;
    eng::gfx::Camera* camera = Camera();
    if (!camera) return;
    eng::Transform& view = camera->GetTransform();
    const eng::Vec3 goal = target->GetTransform().Position();
    view.SetPosition(eng::SmoothDamp(view.Position(), {goal.x, goal.y, kCameraZ}, velocity, kFollowSmoothTime,
                                     eng::Time::FixedDeltaTime()));
    // The wheel zooms where a mouse is used, a pinch elsewhere; the touch flag follows the primary
    // pointer either way (the left mouse button is a touch), so a hold on the world counts on a desktop.
    const bool wheelZooms = useMouse && canUseMouse;
    if (wheelZooms) MouseWheelStep();
    TouchStep(!wheelZooms);
}

void PanAndZoom::MouseWheelStep() {
    const float wheel = Input::MouseWheel().y;
    if (wheel > 0.f)
        Zoom(1.f, mouseScrollSpeed);
    else if (wheel < 0.f)
        Zoom(1.f, 1.f / mouseScrollSpeed);
}

void PanAndZoom::TouchStep(bool pinchZooms) {
    // Inside a fixed step the input gives each touch's start and end to exactly one step, and the
    // movement since the step before.
    const int count = Input::TouchCount();
    if (count == 2) {
        const std::optional<Input::Pinch> pinch = Input::GetPinch();
        if (!pinch) return;  // a finger is lifting
        _isTouching = true;
        if (pinchZooms && pinch->previousDistance != pinch->distance)
            Zoom(pinch->previousDistance, pinch->distance);
        return;
    }
    if (count != 1) return;
    const eng::input::Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (!ignoreUI && IsOverUI(touch.position)) return;
        _isTouching = true;
    } else if (touch.phase == TouchPhase::Ended) {
        _isTouching = false;
    }
}

bool PanAndZoom::IsOverUI(eng::Vec2 screen) {
    eng::ui::EventSystem::Get().RaycastAll(screen, _hits);
    const bool over = !_hits.empty();
    _hits.clear();  // no Refs kept past the call
    return over;
}

void PanAndZoom::Zoom(float oldDistance, float newDistance) {
    GameRoot* root = GameRoot::GetInstance();
    if (root && root->TutorialSystem().IsActive()) return;
    if (!controlCamera) return;
    eng::gfx::Camera* camera = Camera();
    if (!camera) return;
    const float size = std::max(kMinSize, camera->OrthographicSize() * oldDistance / newDistance);
    // Refused whole, not clamped: a pinch that asks for too much leaves the view as it was.
    if (size < maxZoomOutSize) camera->SetOrthographicSize(size);
}

void PanAndZoom::FoucsPosition(const eng::Transform& target) {
    IsFocusing = true;
    _focusTween.Kill();
    const eng::Vec3 at = target.Position();
    _focusTween = eng::tween::Move(GetSceneObject(), {at.x, at.y, kCameraZ}, kFocusDuration);
}

void PanAndZoom::FocusOff() {
    // A glide still under way would pull against the following.
    _focusTween.Kill();
    Target = PlayerTarget;
    IsFocusing = false;
    // The camera stood still during the focus; the smoothing starts again from rest.
    velocity = {};
}

void PanAndZoom::Serialize(eng::Fields& fields) {
    fields.Field("cam", cam);
    fields.Field("useMouse", useMouse);
    fields.Field("mouseScrollSpeed", mouseScrollSpeed);
    fields.Field("controlCamera", controlCamera);
    fields.Field("ignoreUI", ignoreUI);
    fields.Field("maxZoomOutSize", maxZoomOutSize);
}
