// What the player sees of the HUD, drawn headless on the real stage at game size, in English, Korean and
// Japanese: the pills, the buttons, a ride, a running boost and two notices. The frames are kept as PNG
// (hud_en.png, hud_ko.png, hud_ja.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/Systems/BoostSystem.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/UI/Base/HudCurrencyTop.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class HUDLook : public camera_test::RenderedGameTest {
  protected:
    shell_test::Game& G() { return game->game; }
    HUDTotal* Hud() { return G().Root()->UISystem().GetUI<HUDTotal>(); }

    // The colour drawn at a point of a UI element (fractions of its rect from its bottom-left).
    Rgb ColourAt(const eng::gfx::Image& frame, eng::Transform& element, eng::Vec2 at) {
        const eng::gfx::Rect r =
            element.GetSceneObject().GetComponent<eng::ui::RectTransform>()->CanvasRect();
        const uint32_t rgba =
            gfx_test::PixelAtScreen(frame, static_cast<int>((r.x + r.w * at.x) * kOutputPerLogical),
                                    static_cast<int>((r.y + r.h * at.y) * kOutputPerLogical));
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }

    eng::gfx::Image Frame(const std::string& name) {
        renderer.OnRender();
        eng::gfx::Image image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, &error)) << error;
        EXPECT_FALSE(game->H().Screenshot(name).empty());
        return image;
    }
};

TEST_F(HUDLook, EveryLabelFitsInEachLanguage) {
    ASSERT_NE(Hud(), nullptr);
    InGameStage* stage = G().Stage();
    FacilityComponent* unlocking = stage->FindFacility(5);
    ASSERT_NE(unlocking, nullptr);
    G().Data().Tutorial.Add("1");  // past the grill display's tutorial, whose map would cover the HUD
    unlocking->OpenFacility();
    G().Root()->VehicleSystem().AdVehicleActive(true);
    G().Root()->BoostSystem().AddBoosTime();
    G().Mode().SetBoostTime(G().Root()->BoostSystem().boost_time / 3);
    // A first play hides the upgrade button until the guidance introduces it.
    Hud()->GetUpgradeBtn()->GetSceneObject().SetActive(true);
    G().Root()->GameNotification().AddNoti(NoticeComponent::NoticeType::Nap, &stage->GetSceneObject());
    G().Root()->GameNotification().AddNoti(NoticeComponent::NoticeType::Break, &unlocking->GetSceneObject());
    for (const auto& [language, name] : std::vector<std::pair<Config::Language, std::string>>{
             {Config::Language::en, "en"}, {Config::Language::ko, "ko"}, {Config::Language::ja, "ja"}}) {
        G().Data().Language = language;
        LocalizeString::RefreshAll();
        G().Root()->UISystem().RefreshTexts();
        game->H().RunFrames(2);
        const eng::gfx::Image frame = Frame("hud_" + name);
        // Drawn where the template puts them: the orange upgrade button at the bottom right, the cream
        // money pill at the top left.
        const Rgb upgrade = ColourAt(frame, *Hud()->GetUpgradeBtn(), {0.5f, 0.12f});
        EXPECT_GT(upgrade.r, 200) << name;
        EXPECT_LT(upgrade.b, 80) << name << ": orange";
        const Rgb pill = ColourAt(frame, Hud()->CurrencyTop->MoneyText->GetTransform(), {0.9f, 0.5f});
        EXPECT_GT(pill.r + pill.g + pill.b, 680) << name << ": cream";
        std::vector<eng::ui::Text*> texts;
        Hud()->GetSceneObject().GetComponentsInChildren<eng::ui::Text>(texts, false);
        for (eng::ui::Text* text : texts) {
            auto* rect = text->GetSceneObject().GetComponent<eng::ui::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_LE(text->PreferredSize().x, rect->Rect().w + 1.f)
                << name << ": \"" << text->GetText() << "\" overflows " << text->GetSceneObject().Name();
            EXPECT_EQ(text->GetText().find("empty!!"), std::string::npos) << name;
        }
    }
}

}  // namespace
