#pragma once
// PluginSystem: starts the mobile back-end SDK at start-up and writes the save when the app goes to the
// background. Owned by the game root; owns the SDK stand-in, whose threads end with it.
#include <memory>

#include "Game/Shell/QvBackendDataProp.h"
#include "engine/platform/backend/BackendSdk.h"

class PluginSystem {
  public:
    explicit PluginSystem(eng::backend::BackendSettings settings = {});
    PluginSystem(const PluginSystem&) = delete;
    PluginSystem& operator=(const PluginSystem&) = delete;

    QvBackendDataProp DataProp;

    // Local persistence off, then the SDK's dependency check, which nothing waits for. Its report comes
    // on the SDK's thread and touches no game state: all available fetches the default app, anything
    // else is logged as an error with the status.
    void Init();
    // With true: stamps the current data set's last-login time with TimeSystem::GetCurTime and writes
    // the save at once, logging a good write. Logs "GameRoot is Null", "UserData is Null" or
    // "CurMode is Null" and does nothing when one is missing. With false nothing happens.
    void SaveOnPause(bool value);

    eng::backend::BackendSdk& Sdk() { return *sdk; }

  private:
    std::unique_ptr<eng::backend::BackendSdk> sdk;
};
