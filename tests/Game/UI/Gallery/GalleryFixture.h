#pragma once
// The docs gallery: the real game booted headless and drawn by an offscreen 540 x 960 software renderer
// in one language, with the screen under test opened through the screen system. Each shot is written
// as <name>-<en|ko|ja>.png into OTTER_SCREENSHOT_DIR (scripts/make-gallery.sh points it at
// docs/gallery), else into the test's data folder.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/gfx/Renderer.h"

namespace gallery_test {

inline const char* LanguageName(Config::Language language) {
    switch (language) {
        case Config::Language::ko:
            return "ko";
        case Config::Language::ja:
            return "ja";
        default:
            return "en";
    }
}

class ScreenGallery : public testing::TestWithParam<Config::Language> {
  protected:
    void SetUp() override {
        eng::gfx::Renderer::Options o;
        o.offscreenWidth = 540;
        o.offscreenHeight = 960;
        std::string error;
        ASSERT_TRUE(renderer.Open(o, &error)) << error;
        game.emplace();
        ASSERT_TRUE(game->BootToStage()) << "the stage never arrived";
        // A player past the first play: no drag hint, the HUD's upgrade button shown.
        game->Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        ASSERT_TRUE(game->H().RunUntil([this] { return !game->CoverUp(); }, 600)) << "the cover stayed up";
        game->Data().Language = GetParam();
        LocalizeString::RefreshAll();
        UI().RefreshTexts();
    }
    void TearDown() override {
        game.reset();
        renderer.Close();
    }

    Quilmar::UISystem& UI() const { return game->Root()->UISystem(); }

    // Opens T (cached) with `onLoaded` as its load action and runs until it is shown; null if it never is.
    template <class T>
    T* Open(std::function<void(T*)> onLoaded = {}) {
        T* opened = nullptr;
        UI().OpenUI<T>(
            [&, onLoaded](T* screen) {
                opened = screen;
                if (onLoaded) onLoaded(screen);
            },
            {}, true, -1);
        const bool shown = game->H().RunUntil(
            [&] { return opened != nullptr && opened->GetSceneObject().ActiveInHierarchy(); }, 300);
        EXPECT_TRUE(shown) << "the screen never showed";
        return shown ? opened : nullptr;
    }

    // Lets animations settle, draws, and writes the frame as <name>-<language>.png.
    void Shoot(const std::string& name, double settleSeconds = 1.0) {
        game->H().RunSeconds(settleSeconds);
        // The harness's frames do not draw, so what they submitted piled up: one draw clears it, then
        // one frame makes the picture.
        renderer.OnRender();
        game->H().RunFrames(1);
        renderer.OnRender();
        EXPECT_FALSE(game->H().Screenshot(name + "-" + LanguageName(GetParam())).empty());
    }

    eng::gfx::Renderer renderer;
    std::optional<shell_test::Game> game;
};

}  // namespace gallery_test
