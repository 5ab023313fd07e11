#include "Game/Tutorial/TutorialSystem.h"

bool TutorialSystem::IsActive(std::string_view compareKey) const {
    if (Active_ScenarioMap.empty()) return false;
    return compareKey.empty() || ActiveTutorialKey == compareKey;
}
