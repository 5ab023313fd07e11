/*
 * Runs the shake as a routine that overwrites the camera's local position once a frame. OnEnable
 * records the camera and its resting position before starting the routine; the routine's normal
 * end and OnDisable both finish in Restore, where _shaking makes sure the camera is put back only
 * once.
 */
#include "Game/Shell/CameraShakeOnEnable.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraShakeOnEnable::OnEnable() {
    eng::SceneObject* camera = eng::SceneObject::FindWithTag("MainCamera");
    if (!camera) {
        eng::Log::Warningf("MainCamera: no object is tagged MainCamera; '{}' does not shake", Name());
        return;
    }
    _camera = camera;
    _originalPosition = camera->GetTransform().LocalPosition();
    _shaking = true;
    _routine = StartRoutine(Shake(eng::Ref<CameraShakeOnEnable>(this)));
}

void CameraShakeOnEnable::OnDisable() {
    // The routine is stopped before the restore, so it cannot move the camera again afterwards.
    StopRoutine(_routine);
    Restore();
}

// Static, with a Ref instead of this, because the component may be destroyed while the routine
// waits. The pointer is therefore fetched anew after each wait.
eng::Routine CameraShakeOnEnable::Shake(eng::Ref<CameraShakeOnEnable> self) {
    float elapsed = 0.f;
    for (;;) {
        CameraShakeOnEnable* shake = self.Get();
        if (!shake) co_return;
        // Tested before the division below, so a duration of 0 ends at once without dividing by
        // zero.
        if (elapsed >= shake->duration) break;
        eng::SceneObject* camera = shake->_camera.Get();
        if (!camera) {
            shake->_shaking = false;
            co_return;
        }
        const float amplitude = shake->shakeCurve.Evaluate(elapsed / shake->duration);
        eng::Random& random = eng::Random::Global();
        const float dx = amplitude * random.Range(-1.f, 1.f);
        const float dy = amplitude * random.Range(-1.f, 1.f);
        // Offsets start from the saved position, not the current one, so they never add up. An
        // amplitude of 0.5 keeps x and y within 0.5 of it.
        camera->GetTransform().SetLocalPosition(shake->_originalPosition + eng::Vec3{dx, dy, 0.f});
        elapsed += eng::Time::DeltaTime();
        co_await eng::NextFrame();
    }
    if (CameraShakeOnEnable* shake = self.Get()) shake->Restore();
}

void CameraShakeOnEnable::Restore() {
    // Only a shake under way is undone: a camera that moved on since (it follows the player) stays.
    if (!_shaking) return;
    _shaking = false;
    if (eng::SceneObject* camera = _camera.Get()) camera->GetTransform().SetLocalPosition(_originalPosition);
}

void CameraShakeOnEnable::Serialize(eng::Fields& fields) {
    fields.Field("shakeCurve", shakeCurve);
    fields.Field("duration", duration);
}
