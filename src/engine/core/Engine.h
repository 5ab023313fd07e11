#pragma once
// The frame loop. Tick runs one frame in the fixed order of docs/ARCHITECTURE.md ("Frame").
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
class EngineModule;

class Engine {
  public:
    struct Options {
        bool virtualClock = false;  // true: Tick(dt) advances time by exactly dt (tests, --fast)
        bool graphics = true;       // false: render step skipped
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance();  // the running engine, or null
    const Options& GetOptions() const { return options_; }

    // One frame. With a virtual clock dt is the frame's unscaled seconds; with the real clock dt is
    // ignored and measured.
    void Tick(double dt = 0);

    // Modules are called in registration order; the engine does not own them. A module added during a
    // pass (the UI event system joins when the first canvas wakes, often inside an asset completion)
    // is called later in that same pass; one removed during a pass may make the pass skip the next one.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    template <class F>
    void ForEachModule(F&& f) {
        // By index: a module added meanwhile may reallocate the list.
        for (size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
    }

    // Engine-hosted routines: stopped only by StopRoutine or shutdown.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);

    // Going to the background delivers OnApplicationPause(true) and then runs no frames until the
    // return, which delivers OnApplicationPause(false).
    void SetInBackground(bool background);
    bool InBackground() const { return inBackground_; }

    // A normal exit (the window closed, a run limit, SIGINT/SIGTERM): goes to the background first, so
    // OnApplicationPause(true) reaches every component and whatever must be kept is kept, then requests
    // the quit. Already in the background, the pause was delivered on the way there and no frame ran
    // since. Logs why the game quits.
    void Quit(std::string_view reason);
    // Stops the frame loop without the background step: for a start-up that failed, with nothing to keep.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The per-component passes of a frame. A component is walked only in the passes its class
    // overrides (a class that overrides none of them is never started: nothing would show it).
    enum Pass : uint8_t { kStartPass = 1, kFixedUpdatePass = 2, kUpdatePass = 4, kLateUpdatePass = 8 };
    // How many registered components a pass walks (those whose class overrides it), for tests.
    size_t WalkedBy(Pass pass) const;

    // Component registry (used by SceneObject).
    void Register(Component* component);
    void Unregister(Component* component);
    // A component whose OnEnable was delivered and that has not started yet (used by Component).
    void QueueStart(Component& component);
    // Objects waiting for the end-of-frame destroy.
    void QueueDestroy(class Object* target);
    // Deactivation notice to the modules (physics removes colliders, UI drops pointer targets).
    void NotifyDeactivated(SceneObject& object);
    void NotifyComponentRemoved(Component& component);

    // Destroys every scene object now (tests, shutdown).
    void DestroyWorld();

  private:
    void RunStarts();
    void RunPass(const std::vector<uint32_t>& list, void (Component::*pass)());
    void RunFixedSteps(float scaledDt);
    void RunDestroys();
    void CompactRegistry();

    Options options_;
    std::vector<EngineModule*> modules_;
    std::vector<Component*> components_;  // registry; null entries are compacted between passes
    size_t nullEntries_ = 0;
    // Registry indices, ascending (registration order), of the components whose class overrides
    // FixedUpdate, Update, LateUpdate.
    std::vector<uint32_t> fixedUpdateList_, updateList_, lateUpdateList_;
    // Registry indices of enabled components not started yet: a min-heap, so that starts run in
    // registration order as a walk over the registry would run them.
    std::vector<uint32_t> startQueue_;
    std::vector<uint32_t> startDeferred_;  // scratch of one start pass
    std::vector<uint32_t> remap_;          // scratch of a compaction: old index -> new
    struct DestroyEntry {
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    std::vector<DestroyEntry> destroyQueue_;
    std::vector<DestroyEntry> destroyScratch_;
    double fixedAccumulator_ = 0;
    uint64_t realStartCounter_ = 0;
    uint64_t lastCounter_ = 0;
    bool inBackground_ = false;
    bool quitRequested_ = false;
    int passDepth_ = 0;
};

}  // namespace eng
