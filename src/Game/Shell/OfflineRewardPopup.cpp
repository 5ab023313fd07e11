#include "Game/Shell/OfflineRewardPopup.h"

#include "Game/Shell/GameRoot.h"
#include "engine/core/Log.h"

// The popup comes with the screens work; it opens here once its class exists.
#if __has_include("Game/UI/Popup/PopupOfflineReward.h")
#include "Game/UI/Popup/PopupOfflineReward.h"
#define OTTER_HAS_OFFLINE_REWARD_POPUP 1
#endif

void OfflineRewardPopup::Open(int32_t seconds, std::function<void()> onClose) {
#ifdef OTTER_HAS_OFFLINE_REWARD_POPUP
    if (GameRoot* root = GameRoot::GetInstance()) {
        root->UISystem().OpenUI<PopupOfflineReward>(
            [seconds](PopupOfflineReward* popup) { popup->Set(seconds); }, std::move(onClose));
        return;
    }
#endif
    eng::Log::Infof("Offline reward of {} s is due; the offline-reward popup is not built yet", seconds);
    if (onClose) onClose();
}
