#pragma once
// Quilmar::SingletonSettingsAsset<T>: one settings asset, loaded from the address equal to T's class name
// without namespace ("Config", "Tables"), reachable from everywhere once its Create routine has ended:
//     class Config : public Quilmar::SingletonSettingsAsset<Config>, public Quilmar::ILoader { ... };
//     co_await Config::Create();   // from a routine; Config::Instance() is ready afterwards
// T must be registered with eng::RegisterSettings<T>(<class name>) before Create runs.
#include <memory>
#include "Quilmar/Table/ILoader.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace Quilmar {

template <class T>
class SingletonSettingsAsset : public eng::SettingsAsset {
  public:
    // The loaded asset, or null before its Create routine has ended (reading never starts a load).
    static T* Instance() { return s_Instance.get(); }
    static bool IsCreate() { return s_Instance != nullptr; }

    // A new, unstarted routine: requests the asset, checks at once and then once per frame; when it
    // arrives, runs its `Prepare()` routine if T has one (to ask for what Load will need through the
    // queued loader), then stores it and runs its ILoader::Load before ending. An asset the loader already
    // holds is stored and loaded in the frame of the request. A failed load stores nothing and runs no Load.
    static eng::Routine Create() {
        static_assert(std::is_base_of_v<ILoader, T>,
                      "a settings-asset singleton builds its lookups in ILoader::Load");
        std::shared_ptr<eng::AssetRequest<T>> request = eng::Assets::Load<T>(ClassNameOf<T>());
        while (!request->IsDone()) co_await eng::NextFrame();
        std::shared_ptr<T> loaded = request->Shared();
        if (!loaded) {
            eng::Log::Errorf("settings asset '{}' did not load; it stays absent", ClassNameOf<T>());
            co_return;
        }
        if constexpr (requires(T & t) { t.Prepare(); }) co_await loaded->Prepare();
        s_Instance = std::move(loaded);
        static_cast<ILoader&>(*s_Instance).Load();
    }

    // Forgets the loaded asset (tests and tools that load settings more than once per process).
    static void ResetInstance() { s_Instance.reset(); }

  private:
    static inline std::shared_ptr<T> s_Instance;
};

}  // namespace Quilmar
