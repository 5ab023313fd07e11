#include "Game/Tutorial/TutorialSystem.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"

bool TutorialSystem::IsActive(std::string_view compareKey) const {
    if (Active_ScenarioMap.empty()) return false;
    return compareKey.empty() || ActiveTutorialKey == compareKey;
}

// The first steps of a start; loading and running the key's map come with the tutorial maps.
void TutorialSystem::StartTutorial(const std::string& key, bool /*initCallback*/) {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    UserDataSystem& data = root->UserData();
    if (data.Tutorial.Contains(key)) return;
    // Saved before anything loads, so that a tutorial starts at most once per save.
    data.Tutorial.Add(key);
    data.Save(false);
    ActiveTutorialKey = key;
}
