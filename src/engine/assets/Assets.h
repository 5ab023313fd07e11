#pragma once
// eng::Assets: the address-keyed loader. Everything the game loads goes through an address of
// assets/catalog.json (Catalog.h): settings assets (Load<T>), templates (Instantiate) and scenes
// (LoadScene). Frame-loop thread only.
//
// Timing: requests complete on the frame-loop thread `LatencyFrames()` frames later (default 1; 0 = at
// the next processing point of the same frame where it is still ahead, see RequestQueue.h), never inside
// the call, except Load<T> of an asset already held, which is done when Load returns. Scene loads
// always take at least one frame (SceneManager's rule).
//
// Failures (missing address, unreadable file, malformed JSON, unknown component type or field, wrong
// type, broken reference) log one error line naming the file, the JSON path and the address, and the
// request completes with a null result; callbacks still run, with null / false.
//
// Sections: start-up · settings assets · templates · scenes · raw files
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include "engine/assets/AssetRequest.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/TemplateRef.h"

namespace eng {

class Catalog;
class SceneObject;

class Assets {
  public:
    // ---- start-up ----
    // Reads <assetsRoot>/catalog.json at once (so requests may follow immediately), becomes the
    // SceneManager's scene builder and joins the running engine's frame. The returned request is done on
    // a later frame; it fails when the catalog is missing or broken. Calling it again replaces the catalog
    // and drops what is held. Engine shutdown resets all of it. Component classes must be registered
    // before templates are built: start-up calls eng::RegisterEngineComponents (engine/EngineComponents.h).
    static std::shared_ptr<AssetRequestBase> Initialize(std::string assetsRoot);
    static bool IsInitialized();
    static const Catalog* GetCatalog();

    // Frames from a request to its completion: 0 = same frame where allowed, usually 1 (the default).
    static void SetLatencyFrames(int frames);
    static int LatencyFrames();
    // Settings assets made in steps (sprite atlases, SettingsAsset::MakeStep) are made over frames when
    // this is above 0: queued loads, templates and scenes wait, frame by frame, until what they name is
    // made (see DependencyScan.h), while at most this many steps run per frame, oldest asset first.
    // 0 (the default): they are made at once, where they are asked for. LoadNow always makes at once.
    static void SetStepsPerFrame(int steps);
    static int StepsPerFrame();
    // Makes the settings asset at `address` over frames ahead of its use, when it is made in steps and
    // steps are spread; done once it is held, at once when there is nothing to make ahead, and also when
    // it cannot be read (it logs nothing: the load that uses it reports why).
    static std::shared_ptr<AssetRequestBase> Prepare(std::string address);
    // Requests queued and not yet completed (scene loads not included).
    static size_t PendingCount();

    // ---- settings assets ----
    // The settings asset at `address`, which must be a T (its file's "type" names T or a subclass).
    // Held assets stay cached by address until Release(address) or UnloadAll; a held one completes
    // inside this call (and `onLoaded` runs inside it too).
    template <class T>
    static std::shared_ptr<AssetRequest<T>> Load(std::string address, std::function<void(T*)> onLoaded = {});
    // Synchronous form for tools and tests: null (after logging) on failure.
    template <class T>
    static std::shared_ptr<T> LoadNow(std::string_view address);
    // Drops the held settings asset and the cached JSON of `address` (requests keep their results).
    static void Release(std::string_view address);
    // Drops every held asset and cached file (instances stay).
    static void UnloadAll();

    // ---- templates ----
    // Instantiates the template at `address` under `parent` (null: a root of the active scene).
    // keepLocal: the template's root transform is local to `parent`; false: it is kept as the world pose.
    // On completion the objects are built, their fields and references set and awake (when active in
    // the hierarchy); `onInstantiated` then runs before any of their Start. If `parent` was destroyed
    // before completion, nothing is built: the request completes with null (a warning is logged).
    static std::shared_ptr<InstantiateRequest> Instantiate(
        std::string address, SceneObject* parent = nullptr, bool keepLocal = true,
        std::function<void(SceneObject*)> onInstantiated = {});
    static std::shared_ptr<InstantiateRequest> Instantiate(
        const TemplateRef& ref, SceneObject* parent = nullptr, bool keepLocal = true,
        std::function<void(SceneObject*)> onInstantiated = {});
    // Synchronous form for tools and tests: built and awake on return; null (after logging) on failure.
    static SceneObject* InstantiateNow(std::string_view address, SceneObject* parent = nullptr,
                                       bool keepLocal = true);
    // Destroys `instance` (deferred to the end of the frame, as every Destroy). True when it was made by
    // Instantiate/InstantiateNow; other objects are destroyed all the same.
    static bool Release(SceneObject* instance);

    // ---- scenes ----
    // Replaces the loaded scenes by the scene at `address` through SceneManager (DontDestroyOnLoad
    // objects survive). Never completes inside the call; the new objects are awake before `onLoaded`.
    static std::shared_ptr<AssetRequestBase> LoadScene(std::string address,
                                                       std::function<void(bool)> onLoaded = {});

    // ---- raw files (table loader, art) ----
    // Absolute-or-relative path of the file behind `address`; empty when unknown.
    static std::string FilePath(std::string_view address);
    // The parsed JSON behind `address`, cached like templates. Null with `error` set (not logged).
    static std::shared_ptr<const nlohmann::json> Json(std::string_view address, std::string* error);

  private:
    using SettingsDone = std::function<void(std::shared_ptr<SettingsAsset>, std::string error)>;
    using IsRequested = bool (*)(const SettingsAsset&);
    static void LoadSettings(const std::string& address, std::type_index requested, IsRequested isRequested,
                             SettingsDone done);
    static std::shared_ptr<SettingsAsset> LoadSettingsNow(std::string_view address, std::type_index requested,
                                                          IsRequested isRequested);
};

// ---- template bodies ----
template <class T>
std::shared_ptr<AssetRequest<T>> Assets::Load(std::string address, std::function<void(T*)> onLoaded) {
    static_assert(std::is_base_of_v<SettingsAsset, T>,
                  "Load<T> is for settings assets; templates use Instantiate");
    auto request = std::make_shared<AssetRequest<T>>(address);
    LoadSettings(
        address, typeid(T), [](const SettingsAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; },
        [request, onLoaded = std::move(onLoaded)](std::shared_ptr<SettingsAsset> asset, std::string error) {
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(std::move(asset));
            AssetRequestAccess::Finish(*request, typed, std::move(error));
            if (onLoaded) onLoaded(typed.get());
        });
    return request;
}

template <class T>
std::shared_ptr<T> Assets::LoadNow(std::string_view address) {
    static_assert(std::is_base_of_v<SettingsAsset, T>, "LoadNow<T> is for settings assets");
    return std::dynamic_pointer_cast<T>(LoadSettingsNow(address, typeid(T), [](const SettingsAsset& a) {
        if constexpr (std::is_same_v<T, SettingsAsset>) {
            return true;  // any settings asset will do
        } else {
            return dynamic_cast<const T*>(&a) != nullptr;
        }
    }));
}

}  // namespace eng
