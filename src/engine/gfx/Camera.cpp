/*
 * Converts points between world, screen and viewport space and finds the main camera among the
 * enabled ones. World conversions rest on WorldToScreenMatrix, which is rebuilt at each call from
 * the transform, view size and screen, so there is no cached matrix to refresh after a change.
 */
#include "engine/gfx/Camera.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Renderables.h"
#include "engine/gfx/Renderer.h"

namespace eng::gfx {

// Ties go to the camera registered first; one that is disabled and enabled again rejoins at the
// end of the list.
Camera* Camera::Main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    gfx::Cameras().ForEach([&](Camera& c) {
        if (!c.IsActiveAndEnabled()) return;
        if (!any) any = &c;
        if (!tagged && c.GetSceneObject().CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : any;
}

Vec2 Camera::ScreenSize() {
    if (gfx::Renderer* r = gfx::Renderer::Get()) return r->ScreenSize();
    return {1080.f, 1920.f};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.f;
}

Vec2 Camera::ViewSize() const {
    return {2.f * orthographicSize_ * Aspect(), 2.f * orthographicSize_};
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Vec2 screen = ScreenSize();
    // One scale serves both axes, so shapes keep their proportions: 1920 px over 2 * 9.6 units is
    // 100 px per unit. A size of zero or less falls back to 1, which keeps the matrix invertible.
    const float pixelsPerUnit = orthographicSize_ > 0 ? screen.y / (2.f * orthographicSize_) : 1.f;
    const Vec2 centre = GetTransform().Position().xy();
    Affine2 m;
    m.a = pixelsPerUnit;
    m.d = pixelsPerUnit;
    // Puts the camera's position at mid-screen: with centre.x 2 and 100 px per unit, tx is 540 -
    // 200 = 340, and world x 2 lands on 200 + 340 = 540.
    m.tx = screen.x * 0.5f - centre.x * pixelsPerUnit;
    m.ty = screen.y * 0.5f - centre.y * pixelsPerUnit;
    return m;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreenMatrix().Inverse().Apply(screen);
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    const Vec2 s = ScreenSize();
    return {screen.x / s.x, screen.y / s.y};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    const Vec2 s = ScreenSize();
    return {viewport.x * s.x, viewport.y * s.y};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}
Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

void Camera::Serialize(Fields& f) {
    f.Field("orthographicSize", orthographicSize_);
    f.Field("backgroundColor", backgroundColor_);
}

void Camera::OnEnable() {
    gfx::Cameras().Add(this);
}
void Camera::OnDisable() {
    gfx::Cameras().Remove(this);
}

}  // namespace eng::gfx
