#pragma once
// The real game booted headless with the two stage-progress popups opened the way the game opens them,
// and the stage-1 state their conditions and offers read: upgrades bought, foods levelled, money,
// open facilities.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/OfflineRewardPopup.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/PopupOfflineReward.h"
#include "Quilmar/Table/Define/FacilityUpgrade.h"
#include "Quilmar/Table/Define/StageInfo.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace popup_test {

// Boots to a playable stage: the stage has arrived and the loading cover, which takes every touch, is gone.
inline bool BootPlayable(shell_test::Game& game) {
    game.H().Input();  // the executable's input module, there before the game starts
    if (!game.BootToStage()) return false;
    // A player past the first play: no drag hint over the stage to take the taps.
    game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
    return game.H().RunUntil([&] { return !game.CoverUp(); }, 400);
}

template <class T>
bool IsOpen(shell_test::Game& game) {
    T* popup = game.Root()->UISystem().GetUI<T>();
    return popup && popup->GetSceneObject().ActiveSelf() && !popup->IsHiding();
}

// Opens the next-stage popup as the HUD's button does (Init as the load action).
inline PopupNextStage* OpenNextStage(shell_test::Game& game) {
    game.Root()->UISystem().OpenUI<PopupNextStage>([](PopupNextStage* popup) { popup->Init(); });
    EXPECT_TRUE(game.H().RunUntil([&] { return IsOpen<PopupNextStage>(game); }, 60));
    return game.Root()->UISystem().GetUI<PopupNextStage>();
}

// Opens the offline-reward popup through the game's opener; `closes` counts its close actions.
inline PopupOfflineReward* OpenOfflineReward(shell_test::Game& game, int32_t seconds, int* closes = nullptr) {
    OfflineRewardPopup::Open(seconds, [closes] {
        if (closes) ++*closes;
    });
    game.H().RunUntil([&] { return game.Root()->UISystem().GetUI<PopupOfflineReward>() != nullptr; }, 60);
    return game.Root()->UISystem().GetUI<PopupOfflineReward>();
}

inline std::string TextOf(const eng::Ref<eng::ui::Text>& text) {
    return text ? text->GetText() : "<no text>";
}

// ---- stage 1's state ----

inline eng::BigInteger Threshold(int32_t stage = 1) {
    return Quilmar::Tables::Find<Quilmar::StageInfo>()->GetData(stage)->next_stage_money();
}

// Every one-time upgrade of the stage bought, or all but the last.
inline void SetUpgradesBought(shell_test::Game& game, bool all) {
    auto& list = game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList;
    for (size_t i = 0; i < list.Count(); ++i)
        list[i]->IsBuyCheckProperty.SetValue(all || i + 1 < list.Count());
}

// Every food of the stage at its highest level, or all but the first.
inline void SetFoodsMaxed(shell_test::Game& game, bool all) {
    const int32_t stage = game.Mode().GetStageData().StageIdx;
    bool first = true;
    for (const Quilmar::FacilityUpgradeData& row :
         Quilmar::Tables::Find<Quilmar::FacilityUpgrade>()->DataList()) {
        if (row.stageidx() != stage) continue;
        game.Root()->FacilitySystem().GetFacilityUpgradeData(row.facilityidx())->Level =
            all || !first ? row.max_ugprade_count() : row.max_ugprade_count() - 1;
        first = false;
    }
}

inline void SetMoneyReached(shell_test::Game& game, bool reached) {
    game.Mode().SetMoney(reached ? Threshold() : Threshold() - eng::BigInteger(1));
}

}  // namespace popup_test
