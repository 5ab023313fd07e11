#pragma once
// SceneSystem: loads the game scene of a game type, replacing every loaded scene (the game root and its
// persistent objects stay). Owned by InGameSystem.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Game/Shell/InGameType.h"

class SceneSystem {
  public:
    SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    // Scene address of each game type.
    std::map<InGameType, std::string> dicScenePath;
    // Address of the last scene that finished loading; empty before the first.
    std::string curLoadInstance;

    // Loads the scene of `type` asynchronously; when it has loaded (its objects built and awake) runs
    // `callback`. A type without a scene address loads nothing and never runs the callback; a scene that
    // fails to load is logged as an error and does not run it either.
    void ChangeScene(InGameType type, std::function<void()> callback);

  private:
    // A load's completion holds a weak copy: it does nothing once this system is gone.
    std::shared_ptr<SceneSystem*> self = std::make_shared<SceneSystem*>(this);
};
