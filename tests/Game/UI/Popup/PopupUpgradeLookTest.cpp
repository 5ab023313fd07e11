// What the player sees of the upgrade popup, drawn headless at game size over the real stage: the food
// tab with a row at a level, one at the highest level and one the player cannot afford, and the shop tab
// with its one-time upgrades, in English, Korean and Japanese. The frames are kept as PNG
// (popup_upgrade_<tab>_<language>.png; in OTTER_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <string>

#include "Game/Shell/RenderedGameTest.h"
#include "Game/UI/Popup/UpgradePopupKit.h"
#include "engine/gfx/GfxTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

class PopupUpgradeLook : public camera_test::RenderedGameTest {
  protected:
    Rgb Pixel(const eng::gfx::Image& frame, eng::Vec2 logical) const {
        const uint32_t rgba = gfx_test::PixelAtScreen(frame, static_cast<int>(logical.x * kOutputPerLogical),
                                                      static_cast<int>(logical.y * kOutputPerLogical));
        return {static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF)};
    }
    eng::gfx::Image Frame(const std::string& name) {
        renderer.OnRender();
        eng::gfx::Image frame;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(frame, &error)) << error;
        EXPECT_FALSE(game->H().Screenshot(name).empty());
        return frame;
    }
};

TEST_F(PopupUpgradeLook, BothTabsLookFinishedInEveryLanguage) {
    upgrade_test::Popup popup(game->game);
    for (int facility : {1, 2, 5}) popup.OpenFacility(facility);
    popup.Food(2)->Level = 20;  // the highest level
    popup.Food(3)->Level = 7;
    popup.SetMoney(40);  // food 1 and the first upgrade are affordable, food 3 is not
    popup.Data().Cash.SetValue(12);
    popup.Data().SyncHUDCurrency(-1);

    const struct {
        Config::Language language;
        const char* name;
    } languages[] = {
        {Config::Language::en, "en"}, {Config::Language::ko, "ko"}, {Config::Language::ja, "ja"}};
    const Rgb floor = Pixel(Frame("popup_upgrade_before"), {20.f, 1000.f});
    for (const auto& l : languages) {
        popup.Data().Language = l.language;
        LocalizeString::RefreshAll();
        PopupUpgrade* screen = popup.Open(3);
        ASSERT_NE(screen, nullptr);
        const eng::gfx::Image foods = Frame(std::string("popup_upgrade_foods_") + l.name);
        const Rgb panel = Pixel(foods, {540.f, 300.f});  // the list's backdrop, below the rows
        EXPECT_GT(panel.r, 200);
        EXPECT_GT(panel.g, 170) << "a cream panel";
        const Rgb dimmed = Pixel(foods, {20.f, 1000.f});  // the game beside the panel
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (floor.r + floor.g + floor.b) / 2)
            << "the game behind is dimmed";

        game->H().Tap(screen->TabToggles[1]->GetSceneObject());
        game->H().RunFrames(2);
        ASSERT_EQ(screen->CurrentTab, PopupUpgrade::TabType::FacilityTab);
        Frame(std::string("popup_upgrade_shop_") + l.name);
        popup.Close();
    }
}

// A milestone level-up: the gem holds at the screen centre over the popup, then lands on the popup's cash
// icon (popup_upgrade_gem_at_centre.png, popup_upgrade_gem_landing.png).
TEST_F(PopupUpgradeLook, AMilestoneGemShowsOverThePopupAndFliesToItsCashIcon) {
    upgrade_test::Popup popup(game->game);
    popup.OpenFacility(1);
    popup.Food(1)->Level = 9;
    popup.SetMoney(1000);
    popup.Data().Language = Config::Language::en;
    LocalizeString::RefreshAll();
    PopupUpgrade* screen = popup.Open(1);
    ASSERT_NE(screen, nullptr);
    popup.FoodRows()[0]->OnClickUpgrade();
    game->H().RunSeconds(0.6);
    const eng::gfx::Image centre = Frame("popup_upgrade_gem_at_centre");
    const Rgb glow = Pixel(centre, {540.f + 80.f, 960.f});  // the glow beside the gem
    EXPECT_GT(glow.r, 200);
    EXPECT_GT(glow.g, 190) << "a light glow behind the gem";
    game->H().RunSeconds(1.3);  // into the final flight
    Frame("popup_upgrade_gem_landing");
}

}  // namespace
