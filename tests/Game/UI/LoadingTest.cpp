// The loading cover from its real template: variants, the hides and their actions, the lock screen.
#include <gtest/gtest.h>

#include "Game/RegisterGameComponents.h"
#include "Game/UI/LoadingBasic.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Assets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

// Fixture that puts a fresh cover from the real template in front of each test. The helpers below
// dereference the cover's parts unchecked, which holds because a fatal assertion in SetUp keeps
// the test body from running.
class LoadingCover : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        h.RunFrames(1);
        // The path the UI system derives for the type must be the one instantiated below, so the
        // tests exercise the template the game would open.
        ASSERT_EQ(Quilmar::UISystem::GetUIPath<LoadingBasic>(), "UI/Page/LoadingBasic");
        eng::SceneObject* object = eng::Assets::InstantiateNow("UI/Page/LoadingBasic");
        ASSERT_NE(object, nullptr);
        cover = object->GetComponent<LoadingBasic>();
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(cover->FullScreen.Get(), nullptr);
        ASSERT_NE(cover->Spinner.Get(), nullptr);
        ASSERT_NE(cover->group.Get(), nullptr);
        ASSERT_NE(cover->TipText.Get(), nullptr);
    }
    bool FullScreenOn() const { return cover->FullScreen->ActiveSelf(); }
    bool SpinnerOn() const { return cover->Spinner->ActiveSelf(); }
    float Alpha() const { return cover->group->GetAlpha(); }

    // A step of 0.25 s is exact in binary, so summed frame times hit whole seconds without
    // rounding; the frame counts of the timed hides rely on it.
    testing_support::Harness h{{.assetLatencyFrames = 1, .frameSeconds = 0.25, .mountAssets = true}};
    LoadingBasic* cover = nullptr;
};

TEST_F(LoadingCover, ShowsOneVariantAtATime) {
    // As created: the full-screen picture only.
    EXPECT_TRUE(cover->IsShown());
    EXPECT_TRUE(FullScreenOn());
    EXPECT_FALSE(SpinnerOn());
    EXPECT_FALSE(cover->TipText->GetSceneObject().ActiveSelf());

    // Hidden first, so that Show(false) has to bring the cover back as well as pick the spinner.
    cover->Hide(true, {});
    cover->Show(false);
    EXPECT_TRUE(cover->IsShown());
    EXPECT_FALSE(FullScreenOn());
    EXPECT_TRUE(SpinnerOn());
    EXPECT_FLOAT_EQ(Alpha(), 1.f);

    // A key with no text comes back as "empty!!" plus the key, which proves the lookup ran without
    // depending on any real tip.
    cover->ShowTip("no_such_tip");
    EXPECT_TRUE(cover->TipText->GetSceneObject().ActiveSelf());
    EXPECT_EQ(cover->TipText->GetText(), "empty!!no_such_tip");
    // Called on a cover that is already up: the switch must also put away the spinner and the tip.
    cover->Show(true);
    EXPECT_TRUE(FullScreenOn());
    EXPECT_FALSE(SpinnerOn());
    EXPECT_FALSE(cover->TipText->GetSceneObject().ActiveSelf());
}

TEST_F(LoadingCover, ImmediateHideRunsItsActionOnceAlsoWhenAlreadyHidden) {
    int ran = 0;
    cover->Hide(true, [&] { ++ran; });
    EXPECT_FALSE(cover->IsShown());
    EXPECT_EQ(ran, 1);
    cover->Hide(true, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // 30 frames are 7.5 s, longer than the 4 s hold, so an action still queued would have run by
    // now.
    h.RunFrames(30);
    EXPECT_EQ(ran, 2);
}

TEST_F(LoadingCover, TimedHideOfAHiddenCoverRunsAtOnceWithoutAFade) {
    cover->Hide(true, {});
    int ran = 0;
    cover->Hide(false, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(cover->hideAni);
    // Shown again to expose a leftover timer: one started by the timed hide would take this cover
    // down within the 30 frames.
    cover->Show(true);
    h.RunFrames(30);
    EXPECT_TRUE(cover->IsShown());
    EXPECT_EQ(ran, 1);
}

// Defaults: held fully opaque for 4 s, gone in the first frame after (frames of 0.25 s).
TEST_F(LoadingCover, TimedHideHoldsFourSecondsThenGoesWithoutAVisibleFade) {
    cover->Show(true);
    int ran = 0;
    cover->Hide(false, [&] { ++ran; });
    EXPECT_TRUE(cover->hideAni);
    for (int frame = 1; frame <= 17; ++frame) {  // the 17th frame reads 4.0 s: not yet past the hold
        h.RunFrames(1);
        ASSERT_TRUE(cover->IsShown()) << "frame " << frame;
        ASSERT_FLOAT_EQ(Alpha(), 1.f) << "frame " << frame;
    }
    EXPECT_EQ(ran, 0);
    // The 18th frame reads 4.25 s, the first value past the hold; cover, flag and action all
    // change in it.
    h.RunFrames(1);
    EXPECT_FALSE(cover->IsShown());
    EXPECT_FALSE(cover->hideAni);
    EXPECT_EQ(ran, 1);
    h.RunFrames(20);
    EXPECT_EQ(ran, 1);
}

// Every call's action runs exactly once, also when a second hide comes during a timed one.
TEST_F(LoadingCover, HidesDuringATimedHideKeepEveryAction) {
    std::vector<int> order;
    cover->Show(true);
    cover->Hide(false, [&] { order.push_back(1); });
    h.RunFrames(4);
    cover->Hide(false, [&] { order.push_back(2); });
    // Only 8 frames, 2 s, have passed since the first hide, so both actions must still be waiting.
    h.RunFrames(4);
    EXPECT_TRUE(order.empty());
    // An immediate hide cuts the timed one short: the waiting actions run in call order, then its
    // own, all before the call returns.
    cover->Hide(true, [&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(cover->HasPendingHide());
    h.RunFrames(30);
    EXPECT_EQ(order.size(), 3u);
}

// An action may show the cover again: the next scene load starts from the completion of the last hide.
TEST_F(LoadingCover, AnActionMayShowTheCoverAgain) {
    cover->Show(true);
    // The action's Show must have the last word: if the hide still changed state after running it,
    // the cover would end up hidden or transparent.
    cover->Hide(false, [&] { cover->Show(false); });
    h.RunFrames(18);
    EXPECT_TRUE(cover->IsShown());
    EXPECT_TRUE(SpinnerOn());
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
}

TEST_F(LoadingCover, LockScreenBlocksTouchesWhileStayingInvisible) {
    cover->Hide(true, {});
    cover->LockScreen();
    EXPECT_TRUE(cover->IsShown());
    EXPECT_TRUE(FullScreenOn());
    EXPECT_FALSE(SpinnerOn());
    // The alpha is tiny but not zero, and the tight tolerance tells 0.001 from 0.
    EXPECT_NEAR(Alpha(), 0.001f, 1e-6f);
    EXPECT_TRUE(cover->group->BlocksRaycasts());
}

}  // namespace
