#include "engine/core/Component.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// The frame passes as plain functions of a component: GCC resolves a bound pointer to a virtual member
// into the final overrider's address (its documented "bound member functions" extension).
struct PassFunctions {
    const void* start = nullptr;
    const void* fixedUpdate = nullptr;
    const void* update = nullptr;
    const void* lateUpdate = nullptr;
};

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#define OTTER_PASS_ADDRESS(object, name) reinterpret_cast<const void*>((object).*(&Component::name))
#endif

namespace {
PassFunctions g_basePasses;  // Component's own (empty) passes, read while the first one is constructed
}

Component::Component() {
#ifdef OTTER_PASS_ADDRESS
    // Inside this constructor the object is a plain Component: its passes are the base ones.
    static const bool read = [this] {
        g_basePasses = {OTTER_PASS_ADDRESS(*this, Start), OTTER_PASS_ADDRESS(*this, FixedUpdate),
                        OTTER_PASS_ADDRESS(*this, Update), OTTER_PASS_ADDRESS(*this, LateUpdate)};
        return true;
    }();
    (void)read;
#endif
}

uint8_t Component::OverriddenPasses() {
#ifdef OTTER_PASS_ADDRESS
    uint8_t passes = 0;
    if (OTTER_PASS_ADDRESS(*this, Start) != g_basePasses.start) passes |= Engine::kStartPass;
    if (OTTER_PASS_ADDRESS(*this, FixedUpdate) != g_basePasses.fixedUpdate)
        passes |= Engine::kFixedUpdatePass;
    if (OTTER_PASS_ADDRESS(*this, Update) != g_basePasses.update) passes |= Engine::kUpdatePass;
    if (OTTER_PASS_ADDRESS(*this, LateUpdate) != g_basePasses.lateUpdate) passes |= Engine::kLateUpdatePass;
    return passes;
#else
    // Without the extension every component is walked in every pass.
    return Engine::kStartPass | Engine::kFixedUpdatePass | Engine::kUpdatePass | Engine::kLateUpdatePass;
#endif
}

#ifdef OTTER_PASS_ADDRESS
#undef OTTER_PASS_ADDRESS
#pragma GCC diagnostic pop
#endif

Component::~Component() {
    // Normally stopped by the destroy callbacks already; a task never outlives its host.
    if (firstRoutine_ != UINT32_MAX) RoutineScheduler::StopHostedBy(this);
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
    if (!started_ && !startQueued_ && passes_ != 0 && registryIndex_ >= 0)
        if (Engine* e = Engine::Instance()) e->QueueStart(*this);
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
