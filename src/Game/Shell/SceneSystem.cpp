/*
 * Looks up the scene address for a game type and starts an asynchronous load whose completion does
 * the rest: label clean-up, recording the address, then the callback.
 */
#include "Game/Shell/SceneSystem.h"

#include <utility>

#include "Game/UI/Component/LocalizeString.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

SceneSystem::SceneSystem() {
    // Both types share one address, so changing between them still loads the scene afresh.
    dicScenePath[InGameType::Main] = "InGameTycoon";
    dicScenePath[InGameType::Event] = "InGameTycoon";
}

void SceneSystem::ChangeScene(InGameType type, std::function<void()> callback) {
    const auto it = dicScenePath.find(type);
    if (it == dicScenePath.end()) return;
    std::string address = it->second;
    std::weak_ptr<SceneSystem*> weak = self;
    eng::Assets::LoadScene(address, [weak, address, callback = std::move(callback)](bool ok) {
        const std::shared_ptr<SceneSystem*> alive = weak.lock();
        if (!alive) return;
        if (!ok) {
            eng::Log::Errorf("SceneSystem: the game scene '{}' did not load", address);
            return;
        }
        // The scene that was there is released: its labels leave the language-change list.
        LocalizeString::ForgetReleasedLabels();
        (*alive)->curLoadInstance = address;
        eng::Log::Infof("SceneSystem: scene '{}' loaded", address);
        // Runs last, so it already sees the new curLoadInstance.
        if (callback) callback();
    });
}
