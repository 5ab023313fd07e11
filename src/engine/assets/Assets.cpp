/*
 * Serves settings assets, templates and scenes by address, from one static state its functions
 * share. A request is queued with a latency; at its frame the queued work checks that the
 * step-made assets it needs are there, requeues itself frame by frame if not, then loads or
 * builds, fills the request and runs the callback. The module drives this from the engine's frame:
 * polling advances stepped assets first, then the queue. Initialize must come before the rest,
 * since it supplies the catalog and installs the scene hooks; shutdown clears the caches and hooks
 * again.
 */
#include "engine/assets/Assets.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <unordered_set>
#include "engine/assets/Catalog.h"
#include "engine/assets/DependencyScan.h"
#include "engine/assets/DocumentStore.h"
#include "engine/assets/LayersFile.h"
#include "engine/assets/RequestQueue.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SettingsLoader.h"
#include "engine/assets/SteppedLoads.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace eng {

namespace {

constexpr int kDefaultLatencyFrames = 1;

void ResetState();

// Plugs the loader into the frame: completions at step 1 and, for latency 0, after Update.
class AssetsModule final : public EngineModule {
  public:
    void OnPollEvents() override;
    void OnAfterUpdate(float, float) override;
    void OnShutdown() override { ResetState(); }
};

// The builder and the scan are constructed from the store, so the store must stay declared before
// them.
struct AssetsState {
    DocumentStore store;
    TemplateBuilder builder{store};
    RequestQueue queue;
    AssetsModule module;
    int latencyFrames = kDefaultLatencyFrames;
    int stepsPerFrame = 0;  // 0: assets made in steps are made at once, where they are asked for
    // Assets ready for use, by address. The transparent comparator allows lookups by string_view
    // without building a string.
    std::map<std::string, std::shared_ptr<SettingsAsset>, std::less<>> held;
    SteppedLoads stepped;
    DependencyScan scan{store};
    std::set<std::string, std::less<>> unreadable;  // stepped loads that failed: not waited for again
    std::unordered_set<uint64_t> instances;         // roots made by Instantiate, by (slot, generation)
    // Size of the instance set after its last pruning; TrackInstance derives the next threshold
    // from it.
    size_t instancesAfterPrune = 0;
    std::string lastSceneError;
};

AssetsState& S() {
    static AssetsState s;
    return s;
}

void AssetsModule::OnPollEvents() {
    Engine* e = Engine::Instance();
    if (e && e->InBackground()) return;  // no frame runs while away
    auto& s = S();
    // Stepped assets go before the queue, so one finished in this poll is already held when queued
    // work checks whether it is ready. The emplace keeps an entry that is already there.
    if (!s.stepped.IsEmpty())
        s.stepped.Run(s.stepsPerFrame,
                      [&s](const std::string& address, std::shared_ptr<SettingsAsset> asset) {
                          s.held.emplace(address, std::move(asset));
                      });
    s.queue.RunAtPoll(Time::FrameCount());
}

void AssetsModule::OnAfterUpdate(float, float) {
    S().queue.RunAfterUpdate(Time::FrameCount());
}

// Every settings asset held, being made or found unreadable is dropped.
void DropSettingsAssets(AssetsState& s) {
    s.held.clear();
    s.stepped.Clear();
    s.unreadable.clear();
}

// The state is static and outlives the engine, so a later engine in the same process must find
// default latency and steps, no cached assets and no hooks in SceneManager.
void ResetState() {
    auto& s = S();
    s.queue.Clear();
    DropSettingsAssets(s);
    s.store.Reset();
    s.scan.Clear();
    s.instances.clear();
    s.instancesAfterPrune = 0;
    s.latencyFrames = kDefaultLatencyFrames;
    s.stepsPerFrame = 0;
    SceneManager::SetBuilder({});
    SceneManager::SetLatencySource({});
    SceneManager::SetReadyCheck({});
}

// Engine::AddModule ignores a module it has: asking each time holds no engine pointer that could outlive
// its engine.
void JoinFrame() {
    if (Engine* e = Engine::Instance()) e->AddModule(&S().module);
}

void Queue(int latencyFrames, std::function<void()> work) {
    JoinFrame();
    S().queue.Push(latencyFrames, Time::FrameCount(), std::move(work));
}

// Starts making `address` in steps; false when it cannot be read (its real load reports why).
bool StartMaking(const std::string& address) {
    // The concrete class is not known here, so any settings asset is accepted; the load that asks
    // for it checks the type later. The null error pointer keeps a failure silent, and the address
    // is remembered as unreadable instead.
    auto& s = S();
    std::shared_ptr<SettingsAsset> asset = SettingsLoader::Load(
        s.store, address, typeid(SettingsAsset), [](const SettingsAsset&) { return true; }, nullptr,
        /*complete*/ false);
    if (!asset) {
        s.unreadable.insert(address);
        return false;
    }
    s.stepped.Start(address, std::move(asset));
    return true;
}

// True when every asset made in steps that `address` needs is made; starts making the missing ones. A
// template or scene needs what it names (DependencyScan); a settings asset, itself.
bool IsReady(const std::string& address, bool isSettings) {
    auto& s = S();
    if (s.stepsPerFrame <= 0) return true;
    // A settings asset is its own single dependency, and only if it is made in steps; otherwise
    // the list is empty and it is ready at once. The span points at this local, which lives until
    // the return.
    const std::string* itself = isSettings && s.scan.IsMadeInSteps(address) ? &address : nullptr;
    const std::span<const std::string> needed =
        isSettings ? std::span<const std::string>(itself, itself ? 1 : 0) : std::span(s.scan.Of(address));
    bool ready = true;
    // The loop goes on after a missing dependency, so one call starts all of them rather than one
    // per frame.
    for (const std::string& dependency : needed) {
        // Unreadable counts as settled: waiting for it would never end, and the real load must run
        // to report the error.
        if (s.held.count(dependency) || s.unreadable.count(dependency)) continue;
        if (s.stepped.IsMaking(dependency) || StartMaking(dependency)) ready = false;
    }
    return ready;
}

// Runs `work` at its frame, or on the first frame after that when what `address` needs is made.
void QueueWhenReady(int latencyFrames, std::string address, bool isSettings, std::function<void()> work) {
    // A retry waits one frame whatever the first latency was. With latency 2 asked at frame 10,
    // the checks fall on frames 12, 13, 14 and so on until one passes. Moving the captures out is
    // fine because this closure returns right after requeueing itself.
    Queue(latencyFrames, [address = std::move(address), isSettings, work = std::move(work)]() mutable {
        if (!IsReady(address, isSettings)) {
            QueueWhenReady(1, std::move(address), isSettings, std::move(work));
            return;
        }
        work();
    });
}

// Slot in the high 32 bits, generation in the low 32: slot 3, generation 2 gives 0x300000002. An
// object that later reuses the slot has another generation, hence another key.
uint64_t InstanceKey(const SceneObject& o) {
    return (uint64_t{o.SlotIndex()} << 32) | o.SlotGeneration();
}

void TrackInstance(SceneObject& root) {
    auto& s = S();
    s.instances.insert(InstanceKey(root));
    // Pruning waits until the set has more than doubled, so its full scan is spread over many
    // inserts. From empty it first runs at 65 entries; if 100 survive, next at 265.
    if (s.instances.size() <= 2 * s.instancesAfterPrune + 64) return;
    // Destroyed instances leave stale keys behind (their slot's generation moved on): drop them now and then.
    for (auto it = s.instances.begin(); it != s.instances.end();) {
        uint32_t slot = static_cast<uint32_t>(*it >> 32), generation = static_cast<uint32_t>(*it);
        it = ObjectTable::Resolve(slot, generation) ? std::next(it) : s.instances.erase(it);
    }
    s.instancesAfterPrune = s.instances.size();
}

// Builds the message only; callers log it. A missing catalog entry or an unregistered class falls
// back to a placeholder text.
std::string HeldMismatch(std::string_view address, std::type_index requested) {
    const SettingsRegistry::Entry* wanted = SettingsRegistry::Find(requested);
    const std::string* file = S().store.GetCatalog() ? S().store.GetCatalog()->FileOf(address) : nullptr;
    return fmt::format("{}: /type: the held asset is not a {} (address '{}')",
                       file ? *file : std::string("(no file)"),
                       wanted ? wanted->name : std::string("requested class"), address);
}

}  // namespace

// ---- start-up ----

namespace {
// Layers and sorting layers come from <root>/layers.json when the project has one; otherwise the
// defaults stay. A broken file is an error and changes nothing.
void LoadLayers(const std::string& assetsRoot) {
    if (!Files::Exists(assetsRoot + "/" + std::string(LayersFile::kFile))) return;
    std::string error;
    if (!LayersFile::Load(assetsRoot, &error)) Log::Error(error);
}
}  // namespace

std::shared_ptr<AssetRequestBase> Assets::Initialize(std::string assetsRoot) {
    auto& s = S();
    // Everything derived from the old catalog goes before the new one is set, so no asset or scan
    // result of the old project is served under the same address.
    DropSettingsAssets(s);
    s.store.Reset();
    s.scan.Clear();
    std::string error;
    if (std::optional<Catalog> catalog = Catalog::Load(assetsRoot, &error))
        s.store.SetCatalog(std::move(*catalog));
    else
        Log::Error(error);
    LoadLayers(assetsRoot);

    // SceneManager's load callback receives only a bool, so the error text is kept in the state
    // for LoadScene to put in its request.
    SceneManager::SetBuilder([](const std::string& address, std::string* buildError) {
        auto& st = S();
        st.lastSceneError.clear();
        bool ok = BuildScene(st.store, st.builder, address, &st.lastSceneError);
        if (!ok && buildError) *buildError = st.lastSceneError;
        return ok;
    });
    // Read at each call, so later latency changes count. The floor of 1 keeps scene loads off the
    // current frame even at latency 0.
    SceneManager::SetLatencySource([] { return std::max(1, S().latencyFrames); });
    SceneManager::SetReadyCheck([](const std::string& address) { return IsReady(address, false); });

    auto request = std::make_shared<AssetRequestBase>("catalog.json");
    // The file has been read by now; only the notice is delayed, by at least one frame. An empty
    // error makes the request succeed.
    Queue(std::max(1, s.latencyFrames), [request, error] { AssetRequestAccess::Finish(*request, error); });
    return request;
}

bool Assets::IsInitialized() {
    return S().store.GetCatalog() != nullptr;
}
const Catalog* Assets::GetCatalog() {
    return S().store.GetCatalog();
}

void Assets::SetLatencyFrames(int frames) {
    S().latencyFrames = std::max(0, frames);
}
int Assets::LatencyFrames() {
    return S().latencyFrames;
}
void Assets::SetStepsPerFrame(int steps) {
    S().stepsPerFrame = std::max(0, steps);
}
int Assets::StepsPerFrame() {
    return S().stepsPerFrame;
}

std::shared_ptr<AssetRequestBase> Assets::Prepare(std::string address) {
    auto request = std::make_shared<AssetRequestBase>(address);
    auto& s = S();
    // With no spreading, an asset already held or one not made in steps, there is nothing to do
    // ahead, so the request is done on return.
    if (s.stepsPerFrame <= 0 || s.held.count(address) || !s.scan.IsMadeInSteps(address)) {
        AssetRequestAccess::Finish(*request, std::string());
        return request;
    }
    // Latency 0 starts the making at the queue's next run. The request finishes without an error
    // even if the file proved unreadable, because the readiness check lets such an address
    // through.
    QueueWhenReady(0, address, true, [request] { AssetRequestAccess::Finish(*request, std::string()); });
    return request;
}
size_t Assets::PendingCount() {
    return S().queue.Pending();
}

// ---- settings assets ----

void Assets::LoadSettings(const std::string& address, std::type_index requested, IsRequested isRequested,
                          SettingsDone done) {
    auto& s = S();
    // A held asset skips the queue: both the result and a type mismatch reach the callback before
    // this function returns.
    if (auto it = s.held.find(address); it != s.held.end()) {
        if (isRequested(*it->second)) {
            done(it->second, {});
        } else {
            std::string error = HeldMismatch(address, requested);
            Log::Error(error);
            done(nullptr, std::move(error));
        }
        return;
    }
    QueueWhenReady(s.latencyFrames, address, true, [address, requested, isRequested, done = std::move(done)] {
        std::string error;
        std::shared_ptr<SettingsAsset> asset;
        auto& st = S();
        // Two loads of one address queued in the same frame both miss the cache above; the first
        // to run fills it and the second must share that object. Stepped making may also have
        // filled it.
        if (auto it = st.held.find(address); it != st.held.end()) {  // an earlier request loaded it meanwhile
            asset = it->second;
            if (!isRequested(*asset)) {
                asset.reset();
                error = HeldMismatch(address, requested);
            }
        } else if ((asset = SettingsLoader::Load(st.store, address, requested, isRequested, &error))) {
            // Only successes are cached, so a failed address is read again by the next request.
            st.held.emplace(address, asset);
        }
        if (!asset) Log::Error(error);
        // Runs last, so a callback that loads the same address again finds it held.
        done(std::move(asset), std::move(error));
    });
}

std::shared_ptr<SettingsAsset> Assets::LoadSettingsNow(std::string_view address, std::type_index requested,
                                                       IsRequested isRequested) {
    auto& s = S();
    if (auto it = s.held.find(address); it != s.held.end()) {
        if (isRequested(*it->second)) return it->second;
        Log::Error(HeldMismatch(address, requested));
        return nullptr;
    }
    if (std::shared_ptr<SettingsAsset> made = s.stepped.FinishNow(address)) {  // asked for before its turn
        // Held before the type check: the asset is complete whatever class was asked for, and a
        // later request for the right class can use it.
        s.held.emplace(std::string(address), made);
        if (isRequested(*made)) return made;
        Log::Error(HeldMismatch(address, requested));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<SettingsAsset> asset =
        SettingsLoader::Load(s.store, address, requested, isRequested, &error);
    if (!asset) {
        Log::Error(error);
        return nullptr;
    }
    s.held.emplace(std::string(address), asset);
    return asset;
}

// Forgets the address at each stage, including its unreadable mark, so the next load reads the
// file afresh. Assets are shared pointers, so holders elsewhere keep theirs alive.
void Assets::Release(std::string_view address) {
    auto& s = S();
    if (auto it = s.held.find(address); it != s.held.end()) s.held.erase(it);
    s.store.Forget(address);
    s.stepped.Forget(address);
    if (auto it = s.unreadable.find(address); it != s.unreadable.end()) s.unreadable.erase(it);
}

// Queued requests stay pending and load again when their turn comes; the catalog is left in place.
void Assets::UnloadAll() {
    DropSettingsAssets(S());
    S().store.ForgetAll();
}

// ---- templates ----

std::shared_ptr<InstantiateRequest> Assets::Instantiate(std::string address, SceneObject* parent,
                                                        bool keepLocal,
                                                        std::function<void(SceneObject*)> onInstantiated) {
    auto request = std::make_shared<InstantiateRequest>(address);
    // The parent may be destroyed during the wait, so a Ref is kept instead of the pointer. The
    // flag beside it tells a destroyed parent from none given, which means a scene root.
    Ref<SceneObject> parentRef(parent);
    const bool hadParent = parent != nullptr;
    // A separate copy, because the address is moved into the closure within the same call, and the
    // order in which arguments are evaluated is not fixed.
    std::string scanned = address;
    QueueWhenReady(
        S().latencyFrames, std::move(scanned), false,
        [request, address = std::move(address), parentRef, hadParent, keepLocal,
         onInstantiated = std::move(onInstantiated)] {
            SceneObject* root = nullptr;
            std::string error;
            if (hadParent && !parentRef.IsAlive()) {
                // Parking it at the scene root would leave an orphan that nobody owns: drop it instead.
                error = fmt::format(
                    "Instantiate '{}': the parent was destroyed before completion; nothing built", address);
                Log::Warning(error);
            } else if ((root = S().builder.Instantiate(address, parentRef.Get(), keepLocal, &error))) {
                TrackInstance(*root);
            } else {
                Log::Error(error);
            }
            // The request is filled before the callback, which can therefore already read the
            // result from it. On failure the callback still runs, with null.
            AssetRequestAccess::Finish(*request, root, std::move(error));
            if (onInstantiated) onInstantiated(root);
        });
    return request;
}

std::shared_ptr<InstantiateRequest> Assets::Instantiate(const TemplateRef& ref, SceneObject* parent,
                                                        bool keepLocal,
                                                        std::function<void(SceneObject*)> onInstantiated) {
    return Instantiate(ref.address, parent, keepLocal, std::move(onInstantiated));
}

// Builds inside the call, without the queue or its readiness check, so the parent needs no Ref.
SceneObject* Assets::InstantiateNow(std::string_view address, SceneObject* parent, bool keepLocal) {
    std::string error;
    SceneObject* root = S().builder.Instantiate(address, parent, keepLocal, &error);
    if (!root) {
        Log::Error(error);
        return nullptr;
    }
    TrackInstance(*root);
    return root;
}

bool Assets::Release(SceneObject* instance) {
    if (!instance) return false;
    // Erasing the key makes a second Release of the same instance return false.
    bool owned = S().instances.erase(InstanceKey(*instance)) > 0;
    instance->Destroy();
    return owned;
}

// ---- scenes ----

std::shared_ptr<AssetRequestBase> Assets::LoadScene(std::string address, std::function<void(bool)> onLoaded) {
    auto request = std::make_shared<AssetRequestBase>(address);
    // Scene loads bypass Queue, which would otherwise join the module; without it the stepped
    // assets a scene waits for would not advance.
    JoinFrame();
    SceneManager::LoadScene(std::move(address), [request, onLoaded = std::move(onLoaded)](bool ok) {
        std::string error;
        // The fallback text matters: a request with an empty error counts as succeeded, and a load
        // can fail without the builder having left a message.
        if (!ok) error = S().lastSceneError.empty() ? "scene failed to load" : S().lastSceneError;
        AssetRequestAccess::Finish(*request, std::move(error));
        if (onLoaded) onLoaded(ok);
    });
    return request;
}

// ---- raw files ----

std::string Assets::FilePath(std::string_view address) {
    const Catalog* catalog = S().store.GetCatalog();
    return catalog ? catalog->PathOf(address) : std::string();
}

std::shared_ptr<const nlohmann::json> Assets::Json(std::string_view address, std::string* error) {
    // The store reports the file name through this variable; callers here get only the JSON.
    std::string file;
    return S().store.Get(address, file, error);
}

}  // namespace eng
