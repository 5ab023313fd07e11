#include "Game/Shell/SceneSystem.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

SceneSystem::SceneSystem() {
    dicScenePath[InGameType::Main] = "InGameTycoon";
    dicScenePath[InGameType::Event] = "InGameTycoon";
}

void SceneSystem::ChangeScene(InGameType type, std::function<void()> callback) {
    const auto it = dicScenePath.find(type);
    if (it == dicScenePath.end()) return;
    std::string address = it->second;
    // This system lives as long as the game root, which outlives every scene load.
    eng::Assets::LoadScene(address, [this, address, callback = std::move(callback)](bool ok) {
        if (!ok) {
            eng::Log::Errorf("SceneSystem: the game scene '{}' did not load", address);
            return;
        }
        curLoadInstance = address;
        eng::Log::Infof("SceneSystem: scene '{}' loaded", address);
        if (callback) callback();
    });
}
