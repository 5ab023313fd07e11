// The docs gallery's guidance shots: a first play of stage 1 with the guidance running, drawn at
// 540 x 960: the arrow over the counter's unlock spot (step 1), the marker over the HUD's upgrade button
// (after step 9's line) and the marker in the upgrade popup (step 10).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Gallery/GalleryFixture.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Quilmar/UI/Base/WorldUI/ArrowNaviUI.h"
#include "engine/gfx/Renderer.h"

namespace {

using gallery_test::LanguageName;

class GuidanceScreenGallery : public testing::TestWithParam<Config::Language> {
  protected:
    void SetUp() override {
        eng::gfx::Renderer::Options o;
        o.offscreenWidth = 540;
        o.offscreenHeight = 960;
        std::string error;
        ASSERT_TRUE(renderer.Open(o, &error)) << error;
        game.emplace();
        ASSERT_TRUE(game->BootToStage()) << "the stage never arrived";
        game->Data().Language = GetParam();
        LocalizeString::RefreshAll();
        UI().RefreshTexts();
        // The drag hint of the first play; its close starts the guidance.
        ASSERT_TRUE(game->H().RunUntil([this] { return Shown(UI().GetUI<PopupDragTuto>()); }, 600));
        UI().GetUI<PopupDragTuto>()->Hide();
        CloseLine();
    }
    void TearDown() override {
        game.reset();
        renderer.Close();
    }

    Quilmar::UISystem& UI() const { return game->Root()->UISystem(); }
    NaviSystem& Navi() const { return game->Root()->NaviSystem(); }
    static bool Shown(const Quilmar::UIBase* s) {
        return s && s->GetSceneObject().ActiveInHierarchy() && !s->IsHiding();
    }
    void CloseLine() {
        ASSERT_TRUE(game->H().RunUntil([this] { return Shown(UI().GetUI<PopupConversation>()); }, 600));
        game->H().RunSeconds(0.6);
        UI().GetUI<PopupConversation>()->Hide();
        game->H().RunSeconds(0.6);
    }
    void Shoot(const std::string& name) {
        game->H().RunSeconds(1.0);
        renderer.OnRender();
        game->H().RunFrames(1);
        renderer.OnRender();
        EXPECT_FALSE(game->H().Screenshot(name + "-" + LanguageName(GetParam())).empty());
    }

    eng::gfx::Renderer renderer;
    std::optional<shell_test::Game> game;
};

TEST_P(GuidanceScreenGallery, ArrowOverTheCounterSpot) {
    ASSERT_TRUE(Navi().NaviUI && Navi().NaviUI->GetSceneObject().ActiveSelf());
    Shoot("guidance-step1");
}

TEST_P(GuidanceScreenGallery, UpgradeMarkers) {
    Navi().NaviOn(NaviSystem::NaviType::UpgradeStart);
    CloseLine();
    Shoot("guidance-step9");
    // Opened as the HUD's button opens it; its step is shown over it (the queue is elsewhere here).
    UI().OpenUI<PopupUpgrade>([](PopupUpgrade* popup) { popup->Init(); });
    ASSERT_TRUE(game->H().RunUntil([this] { return Shown(UI().GetUI<PopupUpgrade>()); }, 300));
    game->H().RunSeconds(1.0);  // its show has ended (which pulls the guidance on by a step)
    Navi().NaviOn(NaviSystem::NaviType::UpgradeBtn);
    Shoot("guidance-step10");
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidanceScreenGallery,
                         testing::Values(Config::Language::en, Config::Language::ko),
                         [](const testing::TestParamInfo<Config::Language>& info) {
                             return std::string(LanguageName(info.param));
                         });

}  // namespace
