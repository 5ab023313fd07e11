#include "Game/Shell/PluginSystem.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/TimeSystem.h"
#include "engine/core/Log.h"

PluginSystem::PluginSystem(eng::backend::BackendSettings settings)
    : sdk(std::make_unique<eng::backend::BackendSdk>(settings)) {}

void PluginSystem::Init() {
    DataProp.Init(*sdk);
    eng::backend::BackendSdk* backend = sdk.get();  // joined before it is destroyed
    sdk->CheckAndFixDependenciesAsync([backend](eng::backend::DependencyStatus status) {
        if (status == eng::backend::DependencyStatus::Available) {
            (void)backend->DefaultApp();
            return;
        }
        eng::Log::Errorf("Could not resolve all back-end dependencies: {} ({})",
                         eng::backend::ToString(status), static_cast<int>(status));
    });
}

void PluginSystem::SaveOnPause(bool value) {
    if (!value) return;
    GameRoot* root = GameRoot::GetInstance();
    if (!root) {
        eng::Log::Info("GameRoot is Null");
        return;
    }
    UserDataSystem& userData = root->UserData();
    IUserDataMode* mode = userData.CurMode();
    if (!mode) {
        eng::Log::Info("CurMode is Null");
        return;
    }
    mode->SetLastLoginTime(TimeSystem::GetCurTime());
    // A failed write is logged by the save itself; a good one is said here, so the log shows that a
    // quit or a minimise kept the progress.
    if (userData.Save(true).outcome == SaveResult::Outcome::Written)
        eng::Log::Info("PluginSystem: progress saved on going to the background");
}
