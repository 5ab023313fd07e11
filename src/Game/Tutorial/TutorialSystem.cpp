#include "Game/Tutorial/TutorialSystem.h"

// No tutorial can be started yet: the runner is not built.
bool TutorialSystem::IsActive(std::string_view /*key*/) const {
    return false;
}
