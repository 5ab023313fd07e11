#pragma once
// The engine core knows nothing of physics, UI, rendering or tweens: those modules plug into the frame
// through this interface (see the frame order in docs/ARCHITECTURE.md).
namespace eng {

class SceneObject;
class Component;

class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // Step 1: platform events and polled services (HTTP, navmesh builds, asset completions).
    virtual void OnPollEvents() {}
    // Step 2, once per fixed step after FixedUpdate of components (physics step + contact dispatch).
    virtual void OnFixedStep(float /*fixedDt*/) {}
    // Step 3: UI event system.
    virtual void OnUIEvents() {}
    // Step 4, after Update and routines (tweens, timers).
    virtual void OnAfterUpdate(float /*scaledDt*/, float /*unscaledDt*/) {}
    // Step 5, after LateUpdate (render).
    virtual void OnRender() {}
    // An object's ActiveInHierarchy became false, or a component was disabled or is being destroyed.
    virtual void OnObjectDeactivated(SceneObject& /*object*/) {}
    virtual void OnComponentRemoved(Component& /*component*/) {}
    // The whole world is going away (shutdown, test teardown).
    virtual void OnShutdown() {}
};

}  // namespace eng
