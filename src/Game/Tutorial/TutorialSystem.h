#pragma once
// TutorialSystem: the tutorial runner, owned by the game root. The runner and its step kinds come with
// the guidance work; the shell only asks whether a tutorial runs and clears the registrations at a stage
// change, so for now no tutorial ever runs.
#include <string_view>

class TutorialSystem {
  public:
    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    // Whether the tutorial of `key` runs; an empty key asks whether any tutorial runs.
    bool IsActive(std::string_view key = {}) const;
    // Forgets the click targets registered by the stage being left.
    void ClearRegisiter() {}
};
