#pragma once
// eng::gfx::Camera: the orthographic view of the world. Its object's world position is the centre of the
// view; orthographicSize is half the view's height in world units; the width follows the screen's aspect
// (1080 x 1920 logical px by default). The main camera is the first enabled camera whose object is tagged
// "MainCamera" (else the first enabled camera); the renderer draws World items through it.
//
// Coordinates: world (units, y up) <-> screen (logical px, origin bottom-left, y up; see DrawTypes.h)
// <-> viewport (0..1 across the view, origin bottom-left).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"

namespace eng::gfx {

class Camera : public Component {
  public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeightWorldUnits) { orthographicSize_ = halfHeightWorldUnits; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // The main camera, or null.
    static Camera* Main();

    // Logical screen size the conversions use: the open renderer's, else the 1080 x 1920 reference.
    static Vec2 ScreenSize();
    // Width / height of the view.
    float Aspect() const;
    // World units visible: (2 * orthographicSize * aspect, 2 * orthographicSize).
    Vec2 ViewSize() const;

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    // World -> screen as one affine map (scale: screen px per world unit).
    Affine2 WorldToScreenMatrix() const;

    void Serialize(Fields& fields) override;  // orthographicSize, backgroundColor

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float orthographicSize_ = 9.6f;  // world units; 9.6 shows 19.2 units top to bottom (100 px/unit at 1920)
    Color backgroundColor_ = {0.1f, 0.1f, 0.12f, 1.f};
};

}  // namespace eng::gfx
