// What the player sees of the next-stage and offline-reward popups, drawn headless over the real stage
// at game size in English, Korean and Japanese. The frames are kept as PNG (popup_next_stage_<lang>.png,
// popup_next_stage_ready.png,
// popup_next_stage_last.png, popup_offline_reward_<lang>.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Popup/PopupTestKit.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"

namespace {

// Each test opens a popup on the booted stage, sets the language, draws, and probes the frame for
// the colour of its buttons. Draw fills the fixture's `frame` and At reads from it, so a probe
// tells of the last drawn frame, not of the popup's present state. Grey, Green and Orange compare
// channels instead of exact values, which leaves room for shading.
struct Language {
    Config::Language id;
    const char* name;
};
constexpr Language kLanguages[] = {
    {Config::Language::en, "en"}, {Config::Language::ko, "ko"}, {Config::Language::ja, "ja"}};

class PopupsLook : public camera_test::RenderedGameTest {
  protected:
    shell_test::Game& G() { return game->game; }

    // A failed read-back ends Draw but not the calling test, whose probes then run on whatever
    // `frame` holds.
    void Draw(const std::string& name) {
        G().H().RunFrames(2);
        renderer.OnRender();
        std::string error;
        ASSERT_TRUE(renderer.ReadFrame(frame, &error)) << error;
        EXPECT_FALSE(G().H().Screenshot(name).empty());
    }
    // RefreshAll comes after the language is stored, so that the labels are rewritten from the new
    // value.
    void SetLanguage(Config::Language language) {
        G().Data().Language = language;
        LocalizeString::RefreshAll();
    }
    // The colour drawn `offset` logical px from the centre of a UI element.
    Rgb At(const eng::SceneObject& element, eng::Vec2 offset = {}) const {
        // The offset is in logical px with y growing upwards, so {0, -55} lies below the centre;
        // the sum is scaled to output pixels afterwards.
        const eng::Vec2 at = testing_support::Harness::ScreenCentre(element) + offset;
        const uint32_t rgba = gfx_test::PixelAtScreen(frame, static_cast<int>(at.x * kOutputPerLogical),
                                                      static_cast<int>(at.y * kOutputPerLogical));
        // Red sits in the top byte and the lowest byte is dropped: 0xFF804020 gives 255, 128, 64.
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }
    static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30; }
    static bool Green(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
    // Each channel must lead the next by more than 40: 200, 150, 100 passes, while a yellow of
    // 250, 240, 60 fails on red against green.
    static bool Orange(Rgb c) { return c.r > c.g + 40 && c.g > c.b + 40; }

    eng::gfx::Image frame;
};

TEST_F(PopupsLook, NextStageInEveryLanguageAndReady) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        PopupNextStage* popup = popup_test::OpenNextStage(G());
        ASSERT_NE(popup, nullptr);
        SetLanguage(language.id);
        // The popup was opened under the previous language, so Init runs again once the new one is
        // set.
        popup->Init();
        Draw(std::string("popup_next_stage_") + language.name);
        // Left of the label, on the button's face.
        EXPECT_TRUE(Grey(At(popup->NextStageBtn->GetSceneObject(), {-320, 0})))
            << "greyed until every condition holds";
        G().Root()->UISystem().CloseUI<PopupNextStage>();
    }

    // The loop ends in Japanese; the frames from here on carry no language in their name and are
    // drawn in English.
    SetLanguage(Config::Language::en);
    // The three conditions are met before the popup opens, so it opens with them already holding.
    popup_test::SetUpgradesBought(G(), true);
    popup_test::SetFoodsMaxed(G(), true);
    popup_test::SetMoneyReached(G(), true);
    PopupNextStage* popup = popup_test::OpenNextStage(G());
    Draw("popup_next_stage_ready");
    EXPECT_TRUE(Green(At(popup->NextStageBtn->GetSceneObject(), {-320, 0})));
    EXPECT_TRUE(Green(At(*popup->FishUpgradeDone, {-20, 20}))) << "the check mark of a met condition";

    // The last stage: the next stage's side says more are coming.
    G().Root()->UISystem().CloseUI<PopupNextStage>();
    G().Mode().GetStageData().StageIdx = 5;
    popup = popup_test::OpenNextStage(G());
    Draw("popup_next_stage_last");
    EXPECT_TRUE(popup->NoNextStage->ActiveSelf());
}

TEST_F(PopupsLook, OfflineRewardInEveryLanguage) {
    G().Mode().GetStageData().FindFacilityData(1)->IsOpen = true;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        SetLanguage(language.id);
        PopupOfflineReward* popup = popup_test::OpenOfflineReward(G(), 9000);
        ASSERT_TRUE(popup && popup->OfferOpen());
        // The popup may have been loaded after SetLanguage refreshed the labels, so they are
        // refreshed again with it open.
        LocalizeString::RefreshAll();
        Draw(std::string("popup_offline_reward_") + language.name);
        EXPECT_TRUE(Orange(At(popup->RewardBtn->GetSceneObject(), {-150, 0})));
        EXPECT_TRUE(Green(At(popup->ADRewardBtn->GetSceneObject(), {0, -55})));
        G().Root()->UISystem().CloseUI<PopupOfflineReward>();
    }
}

}  // namespace
