#include "engine/core/Component.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

Component::Component() = default;

Component::~Component() {
    if (registryIndex_ >= 0)
        if (Engine* e = Engine::Instance()) e->Unregister(this);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::Serialize(Fields&) {}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroying()) return;
    if (enabled) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (!enabled_ || enableDelivered_ || !awoken_) return;
    enableDelivered_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    OnDisable();
    if (Engine* e = Engine::Instance()) e->NotifyComponentRemoved(*this);
}

void Component::RunDestroyCallbacks() {
    if (destroyDelivered_) return;
    destroyDelivered_ = true;
    RunDisable();
    RoutineScheduler::StopHostedBy(this);
    if (awoken_) OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroying()) {
        Log::Errorf("routine not started: '{}' is inactive or being destroyed",
                    owner_ ? owner_->Name() : "?");
        return {};
    }
    return RoutineScheduler::Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopHostedBy(this);
}

void Component::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    if (Engine* e = Engine::Instance()) e->QueueDestroy(this);
}

}  // namespace eng
