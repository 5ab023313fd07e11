#pragma once
// The real game booted to its stage with its HUD open and the loading cover lifted (taps reach the HUD),
// and what the HUD tests read of it: the bar's texts, the ride, the notice icons shown and one tick.
//
//     hud_test::Booted b;
//     b.game.Data().SetReward(1, 1, 50, true);
//     EXPECT_EQ(b.MoneyText(), "150");
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/HUD/HudNoticeComponents.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/ui/Text.h"

namespace hud_test {

class Booted {
  public:
    // `pastFirstPlay`: the player has had the first play, so no drag hint opens over the stage.
    explicit Booted(shell_test::Game::Options options = {}, bool pastFirstPlay = true)
        : game(std::move(options)) {
        game.H().Input();  // the executable's input module, there before the game starts
        booted = game.BootToStage();
        if (booted && pastFirstPlay) game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        booted = booted && game.H().RunUntil([this] { return Hud() && !game.CoverUp(); }, 400);
        EXPECT_TRUE(booted) << "the stage, the HUD or the lifted cover never came";
    }

    HUDTotal* Hud() const { return game.Root() ? game.Root()->UISystem().GetUI<HUDTotal>() : nullptr; }
    HudNoticeComponents* Row() const { return Hud()->GetHudNoticeComponent(); }
    std::string CashText() const { return Hud()->CurrencyTop->CashText->GetText(); }
    std::string MoneyText() const { return Hud()->CurrencyTop->MoneyText->GetText(); }
    std::string RideText() const { return Hud()->AdVehicleTimeText->GetText(); }
    bool RideMarkerShown() const { return Hud()->VehicleObj->ActiveSelf(); }
    static bool Shown(const eng::Transform* button) {
        return button && button->GetSceneObject().ActiveInHierarchy();
    }

    // The icons shown, in row order.
    std::vector<NoticeComponent*> ShownIcons() const {
        std::vector<NoticeComponent*> shown;
        for (const eng::Ref<NoticeComponent>& icon : Row()->NoticeComponentList)
            if (icon && icon->GetSceneObject().ActiveSelf()) shown.push_back(icon.Get());
        return shown;
    }

    // Exactly one tick of the root's one-second step, in a frame that adds no time.
    void Tick() {
        game.Root()->deltaTime = 1.f;
        game.H().RunFrame(0.0);
    }

    shell_test::Game game;
    bool booted = false;
};

}  // namespace hud_test
