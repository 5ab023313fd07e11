#pragma once
// Opens the offline-reward popup for an absence: the default opener of InGameSystem::OpenOfflineReward.
#include <cstdint>
#include <functional>

class OfflineRewardPopup {
  public:
    // Opens PopupOfflineReward (cached) with `seconds` and runs `onClose` when it closes. Until the popup
    // is built, it logs that the reward is due and runs `onClose` at once, so the queue goes on.
    static void Open(int32_t seconds, std::function<void()> onClose);
};
