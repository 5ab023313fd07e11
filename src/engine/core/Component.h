#pragma once
// Base of every behaviour attached to a scene object. The engine calls the virtual callbacks with the
// rules written down in docs/ARCHITECTURE.md ("Lifecycle").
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

  protected:
    friend class SceneObject;
    friend class Engine;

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
    // Lifecycle plumbing, driven by SceneObject and Engine.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroyCallbacks();

    SceneObject* owner_ = nullptr;  // owner outlives its components
    int registryIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool destroyDelivered_ = false;
};

}  // namespace eng

// Component templates are defined at the end of SceneObject.h.
#include "engine/core/SceneObject.h"
