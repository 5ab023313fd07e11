#pragma once
// The upgrade popup in the real game booted to stage 1 (the loading cover gone, so taps reach the
// screens): opening it as the HUD does, the facilities its food rows wait for, the money, and its rows
// in the order they show.
//
//     upgrade_test::Popup popup(game);       // game: a shell_test::Game booted to its stage
//     popup.OpenFacility(1);                 // food 1's row is listed from the next opening on
//     PopupUpgrade* p = popup.Open();        // shown, its rows arrived
//     popup.FoodRows()[0]->UpgradeBtn ...
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/FacilitySystem.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/UpgradeComponent.h"
#include "Game/UI/Popup/UpgradeFacilityComponent.h"
#include "Game/UI/Popup/UpgradeProductComponentGroup.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace upgrade_test {

class Popup {
  public:
    explicit Popup(shell_test::Game& game) : game(game) {}

    UserDataSystem& Data() { return game.Data(); }
    IUserDataMode& Mode() { return game.Mode(); }
    void SetMoney(int64_t money) { Mode().SetMoney(eng::BigInteger(money)); }
    int64_t Money() { return Mode().GetMoney().Value().ToInt64().value_or(-1); }
    // The facility's record of the current stage is open (its food's row shows from the next opening).
    void OpenFacility(int32_t facilityIdx) {
        Mode().GetStageData().FindFacilityData(facilityIdx)->IsOpen = true;
    }
    std::shared_ptr<StageFishUpgradeData> Food(int32_t fish) {
        return game.Root()->FacilitySystem().GetFacilityUpgradeData(fish);
    }

    // Opens the popup with Init as the load action, as the HUD does (or with `onLoad`), and runs until its
    // show has ended and `rows` rows of the tab it shows have arrived; null when that never happened.
    PopupUpgrade* Open(int rows = -1, std::function<void(PopupUpgrade*)> onLoad = {}) {
        if (!onLoad) onLoad = [](PopupUpgrade* popup) { popup->Init(); };
        game.Root()->UISystem().OpenUI<PopupUpgrade>(std::move(onLoad));
        const bool shown = game.H().RunUntil(
            [&] {
                PopupUpgrade* popup = Screen();
                if (!popup || !popup->activeAnimator || !popup->activeAnimator->IsInState("Idle"))
                    return false;
                const size_t listed = popup->CurrentTab == PopupUpgrade::TabType::ProductTab
                                          ? FoodRows().size()
                                          : UpgradeRows().size();
                return rows < 0 || listed == static_cast<size_t>(rows);
            },
            120);
        // Three frame ends into the show the tab is selected again; let that pass too.
        game.H().RunFrames(4);
        return shown ? Screen() : nullptr;
    }
    // Closes it as its close button does and runs until it is hidden.
    void Close() {
        Screen()->Hide();
        EXPECT_TRUE(game.H().RunUntil([&] { return !Screen()->GetSceneObject().ActiveSelf(); }, 60));
    }
    PopupUpgrade* Screen() { return game.Root()->UISystem().GetUI<PopupUpgrade>(); }

    // The rows shown, top first.
    std::vector<UpgradeFacilityComponent*> FoodRows() { return Shown<UpgradeFacilityComponent>(FoodList()); }
    std::vector<UpgradeComponent*> UpgradeRows() { return Shown<UpgradeComponent>(UpgradeList()); }
    static eng::SceneObject* FoodList() {
        return testing_support::Harness::FindObject("PopupUpgrade/Panel/Content/ProductRoot/Viewport/List");
    }
    static eng::SceneObject* UpgradeList() {
        return testing_support::Harness::FindObject("PopupUpgrade/Panel/Content/FacilityRoot/Viewport/List");
    }

  private:
    template <class T>
    static std::vector<T*> Shown(eng::SceneObject* list) {
        std::vector<T*> rows;
        if (!list) return rows;
        for (const auto& child : list->Children())
            if (child->ActiveSelf())
                if (T* row = child->GetComponent<T>()) rows.push_back(row);
        return rows;
    }

    shell_test::Game& game;
};

}  // namespace upgrade_test
