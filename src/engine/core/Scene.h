#pragma once
// Scenes own their root objects. SceneManager keeps the loaded scenes: one persistent scene for
// objects marked DontDestroyOnLoad, plus the active scene that a load replaces.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

class Scene {
  public:
    explicit Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

  private:
    friend class SceneObject;
    friend class SceneManager;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

class SceneManager {
  public:
    // Builds a scene's objects from its address (provided by the asset module). Returns false with an
    // error text when the address cannot be built; objects it made stay in the (new) active scene.
    using SceneBuilder = std::function<bool(const std::string& address, std::string* error)>;
    // How many frames a load waits before it completes (1 = next frame). Never 0: a load never
    // completes inside the call that started it.
    using LatencySource = std::function<int()>;

    // Asked once per frame after the latency has passed: the load waits while it says false (what the
    // scene needs is still being made).
    using ReadyCheck = std::function<bool(const std::string& address)>;

    static void SetBuilder(SceneBuilder builder);
    static void SetLatencySource(LatencySource latency);
    static void SetReadyCheck(ReadyCheck ready);

    // Replaces every loaded scene (persistent objects survive) with the scene at `address`. Completes
    // on a later frame: the new objects are created and awake before `onLoaded(success)` runs.
    static void LoadScene(std::string address, std::function<void(bool)> onLoaded = {});
    static bool IsLoading();

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static void ForEachRoot(const std::function<void(SceneObject&)>& fn);

    // Engine plumbing.
    static void ProcessPendingLoads(uint64_t frame);
    static void Reset();  // destroys every object of every scene (engine shutdown, tests)

  private:
    static void AddRoot(SceneObject* object, Scene* scene, std::unique_ptr<SceneObject> owned);
};

}  // namespace eng
