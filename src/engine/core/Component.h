#pragma once
// Base of every behaviour attached to a scene object. The engine calls the virtual callbacks with the
// rules written down in docs/ARCHITECTURE.md ("Lifecycle").
#include <cstdint>
#include <string>
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
class Fields;

struct Collision {
    Ref<SceneObject> other;  // the other object of the contact
};

class Component : public Object {
  public:
    Component();
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines hosted by this component stop when its object is deactivated or it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Deferred to the end of the frame; twice is harmless.
    void Destroy();

    // Template fields (see engine/assets/Fields.h). Classes with fields override it.
    virtual void Serialize(Fields& fields);

    // The mark a module's own component base puts on its components (null: none), so that the module's
    // per-frame walks tell them apart without a cast.
    const void* Family() const { return family_; }

  protected:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    // Called by a module's component base constructor with the address of a static of its own.
    void SetFamily(const void* family) { family_ = family; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  public:
    // Physics callbacks (called by the physics module after each step).
    virtual void OnTriggerEnter2D(SceneObject& /*other*/) {}
    virtual void OnTriggerExit2D(SceneObject& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision& /*collision*/) {}

  private:
    // Which of the frame's passes (Engine::Pass bits) this object's class overrides: the frame walks a
    // component only in those.
    uint8_t OverriddenPasses();

    // Lifecycle plumbing, driven by SceneObject and Engine.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroyCallbacks();

    SceneObject* owner_ = nullptr;  // owner outlives its components
    const void* family_ = nullptr;
    int registryIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool destroyDelivered_ = false;
    bool startQueued_ = false;            // waiting in the engine's start queue
    uint8_t passes_ = 0;                  // Engine::Pass bits, set at registration
    uint32_t firstRoutine_ = UINT32_MAX;  // the routines this hosts, linked through the scheduler's tasks
};

}  // namespace eng

// Component templates are defined at the end of SceneObject.h.
#include "engine/core/SceneObject.h"
