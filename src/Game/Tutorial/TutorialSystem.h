#pragma once
// TutorialSystem: the tutorial runner, owned by the game root. Starting maps, running their steps and the
// click-target registrations come with the guidance work; what is here is the state that tells the rest
// of the game whether a tutorial runs (the camera ignores pinch zoom then, the offline reward waits).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TutorialSystem {
  public:
    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    // The map instances started and arrived: the first runs, the others wait in start order.
    std::vector<eng::Ref<eng::SceneObject>> Active_ScenarioMap;
    // The key of the tutorial started last; empty when none runs.
    std::string ActiveTutorialKey;

    // With an empty key, whether any map is there; with a key, whether a map is there and the tutorial
    // started last has that key.
    bool IsActive(std::string_view compareKey = {}) const;
    // Starts the tutorial `key` once per save: a key already saved does nothing; otherwise the key is
    // saved (a debounced save is requested before anything loads) and becomes ActiveTutorialKey.
    // Callers pass initCallback false.
    void StartTutorial(const std::string& key, bool initCallback);
    // Forgets the click targets registered by the stage being left.
    void ClearRegisiter() {}
};
