#pragma once
// CameraShakeOnEnable: shakes the main camera (the object tagged "MainCamera") for `duration` seconds
// whenever its object becomes active: each frame the camera's local position is the one it had at the
// start plus a random offset of up to the curve's amplitude (at the elapsed share of the duration) on x
// and y. At the end, or when the object goes inactive first, the camera is put back.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

class CameraShakeOnEnable : public eng::Component {
  public:
    // ---- template fields ----
    eng::Curve shakeCurve;  // amplitude (world units) over normalised time 0..1
    float duration = 1.f;   // seconds

    // A shake is under way.
    bool IsShaking() const { return _shaking; }

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static eng::Routine Shake(eng::Ref<CameraShakeOnEnable> self);
    void Restore();

    eng::Ref<eng::SceneObject> _camera;
    eng::Vec3 _originalPosition;
    bool _shaking = false;
    eng::RoutineHandle _routine;
};
