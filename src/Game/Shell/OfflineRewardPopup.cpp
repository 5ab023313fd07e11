/*
 * Opens the popup, or without a game root runs onClose itself so that a waiting caller still
 * continues.
 */
#include "Game/Shell/OfflineRewardPopup.h"

#include "Game/Shell/GameRoot.h"
#include "Game/UI/Popup/PopupOfflineReward.h"
#include "Quilmar/UI/UISystem.h"

void OfflineRewardPopup::Open(int32_t seconds, std::function<void()> onClose) {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) {
        // Calling an empty std::function would throw.
        if (onClose) onClose();
        return;
    }
    root->UISystem().OpenUI<PopupOfflineReward>([seconds](PopupOfflineReward* popup) { popup->Set(seconds); },
                                                std::move(onClose));
}
