#pragma once
// Opens the offline-reward popup for an absence: the default opener of InGameSystem::OpenOfflineReward.
#include <cstdint>
#include <functional>

class OfflineRewardPopup {
  public:
    // Opens PopupOfflineReward (cached) filled for `seconds`; `onClose` runs when its hide starts, however
    // it closes (a claim, the close button, or an offer worth nothing, which closes it at once). Without
    // a game root the queue goes on at once.
    static void Open(int32_t seconds, std::function<void()> onClose);
};
