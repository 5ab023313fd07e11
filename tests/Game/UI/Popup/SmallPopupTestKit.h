#pragma once
// The real game booted headless to its stage with the input module there from the start, the loading
// cover gone, and what the small popups' tests share: opening a popup until its show has finished,
// tapping its parts as a player does, and reading the labels it shows.
//
//     small_popup_test::Booted game;                       // a player past the first play (no drag hint)
//     PopupOption* option = game.OpenAndShow<PopupOption>();
//     game.H().Tap(option->SoundToggle->GetSceneObject());
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace small_popup_test {

struct BootOptions {
    // The player has had the first play (the Navi_Start counter), so no drag hint opens over the stage.
    bool pastFirstPlay = true;
    shell_test::Game::Options game;
};

class Booted {
  public:
    explicit Booted(BootOptions options = {}) : game(options.game) {
        H().Input();  // the executable's input module, there before the game starts
        booted = game.BootToStage();
        EXPECT_TRUE(booted) << "the stage never arrived";
        if (!booted) return;
        if (options.pastFirstPlay) game.Data().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
        booted = H().RunUntil([this] { return !game.CoverUp(); }, 400);
        EXPECT_TRUE(booted) << "the loading cover stayed up";
    }

    testing_support::Harness& H() { return game.H(); }
    Quilmar::UISystem& UI() { return game.Root()->UISystem(); }

    // A screen is shown once its show has finished: active, not closing, its animator in "Idle", its
    // close button usable.
    static bool IsShown(const Quilmar::UIBase* screen) {
        if (!screen || !screen->GetSceneObject().ActiveInHierarchy() || screen->IsHiding()) return false;
        const eng::anim::Animator* animator = screen->activeAnimator.Get();
        if (animator && !animator->IsInState("Idle")) return false;
        const eng::ui::Button* close = screen->closeBtn.Get();
        return !close || close->IsInteractable();
    }
    static bool IsGone(const Quilmar::UIBase* screen) {
        return !screen || !screen->GetSceneObject().ActiveInHierarchy();
    }

    // Opens T (cached) with `onLoad` and runs until its show has finished; null when it never did.
    template <class T>
    T* OpenAndShow(std::function<void(T*)> onLoad = {}, std::function<void()> onClose = {}) {
        UI().OpenUI<T>(std::move(onLoad), std::move(onClose));
        T* screen = nullptr;
        const bool shown = H().RunUntil(
            [&] {
                screen = UI().GetUI<T>();
                return IsShown(screen);
            },
            120);
        EXPECT_TRUE(shown) << "the popup never finished its show";
        return shown ? screen : nullptr;
    }
    // Runs until `screen` has finished its hide; false when it never did.
    bool RunUntilGone(const Quilmar::UIBase* screen, int maxFrames = 120) {
        return H().RunUntil([&] { return IsGone(screen); }, maxFrames);
    }

    // The key's text in the player's current language.
    static std::string Localized(const std::string& key) {
        return Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(), key);
    }
    // The localized labels the player sees on `screen` (active ones).
    static std::vector<LocalizeString*> VisibleLabels(const Quilmar::UIBase& screen) {
        std::vector<LocalizeString*> labels;
        screen.GetSceneObject().GetComponentsInChildren<LocalizeString>(labels, false);
        return labels;
    }

    shell_test::Game game;
    bool booted = false;
};

}  // namespace small_popup_test
