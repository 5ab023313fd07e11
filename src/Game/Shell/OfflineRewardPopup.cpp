#include "Game/Shell/OfflineRewardPopup.h"

#include "engine/core/Log.h"

void OfflineRewardPopup::Open(int32_t seconds, std::function<void()> onClose) {
    // The offline-reward popup (PopupOfflineReward, with Set(seconds) in its on-load action and `onClose`
    // as its close action) comes with the game's screens and opens here; until then the queue goes on.
    eng::Log::Infof("Offline reward of {} s is due; the offline-reward popup is not built yet", seconds);
    if (onClose) onClose();
}
