// The screen base: show and hide driven by the animator's "Init", "Idle" and "Hide" states, the one-shot
// callbacks, the close button and its lock, input during the hide, particle orders and the currency bar.
#include "Quilmar/UI/Base/UIBase.h"

#include "Quilmar/UI/ScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISpace.h"

namespace {

using namespace screen_test;

using UIBaseTest = ScreenTest;

// The path is relative to the screen's root object and depends on the template: the animated popup
// has its button at "Panel/Close", TestPopupA at "Close".
eng::ui::Button* ButtonAt(Quilmar::UIBase& screen, const char* path) {
    return testing_support::Harness::Find<eng::ui::Button>(screen.GetSceneObject(), path);
}

TEST_F(UIBaseTest, TheAnimatorStatesDriveTheShowAndItsCallbacks) {
    int before = 0, after = 0;
    // The callbacks are set in the load callback so that they are in place before the animator
    // leaves "Init"; set after Open returns, they could miss the start of the show.
    auto* popup = Open<TestAnimatedPopup>([&](TestAnimatedPopup* p) {
        p->OnUIShowBefore = [&] { ++before; };
        p->OnUIShowAfter = [&] { ++after; };
    });
    ASSERT_NE(popup, nullptr);
    eng::ui::Button* close = ButtonAt(*popup, "Panel/Close");
    EXPECT_FALSE(close->Interactable()) << "locked while the show starts";

    h.RunUntil([&] { return before > 0; }, 5);
    EXPECT_EQ(before, 1) << "leaving \"Init\"";
    EXPECT_TRUE(popup->GetTransform().Find("Panel")->GetSceneObject().ActiveSelf()) << "children revealed";
    EXPECT_EQ(after, 0);
    // 0.3 s is enough to reach "Idle" but short of the 0.5 s lock, so an unlocked button here
    // shows that "Idle" ends the lock early.
    h.RunSeconds(0.3);
    EXPECT_TRUE(popup->activeAnimator->IsInState("Idle"));
    EXPECT_EQ(after, 1) << "entering \"Idle\"";
    EXPECT_TRUE(close->Interactable()) << "\"Idle\" comes before the 0.5 s lock ends";
    // Runs well past the 0.5 s lock, so a late unlock or a further "Idle" frame would have had its
    // chance to fire the callbacks again.
    h.RunSeconds(1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1) << "one-shot";
}

TEST_F(UIBaseTest, HideCallbacksFireAtTheStartAndAtTheEndOfTheAnimation) {
    auto* popup = Open<TestAnimatedPopup>();
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(0.5);
    ASSERT_EQ(OrderOf(popup), 10000);
    int hide = 0, hideAfter = 0;
    popup->OnUIHide = [&] { ++hide; };  // the screen system's close step is replaced here on purpose
    popup->OnUIHideAfter = [&] { ++hideAfter; };

    popup->Hide();
    EXPECT_EQ(hide, 1);
    EXPECT_EQ(hideAfter, 0);
    // Lands in the middle of the hide: the popup must still be active, and the second Hide must
    // not fire the start callback again.
    h.RunSeconds(0.5);
    popup->Hide();  // during the hide
    EXPECT_EQ(hide, 1) << "cleared when it fired";
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf());
    h.RunSeconds(1);
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hideAfter, 1);
    EXPECT_EQ(OrderOf(popup), 0) << "order 0 after the hide";
}

TEST_F(UIBaseTest, WithoutAnAnimatorShowAndHideHappenWithinTheCall) {
    auto* popup = Open<TestPopupA>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ButtonAt(*popup, "Close")->Interactable()) << "close button on at once";
    EXPECT_TRUE(popup->GetTransform().Find("Panel")->GetSceneObject().ActiveSelf());

    int hideAfter = 0;
    popup->OnUIHideAfter = [&] { ++hideAfter; };
    // No frame runs between the click and the checks, so deactivation, the callback and the order
    // reset must all be done when Click returns.
    ButtonAt(*popup, "Close")->Click();  // the close button calls Hide
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hideAfter, 1);
    EXPECT_EQ(OrderOf(popup), 0);
}

TEST_F(UIBaseTest, AHideCancelsTheCloseButtonUnlock) {
    auto* popup = Open<TestAnimatedPopup>();
    ASSERT_NE(popup, nullptr);
    eng::ui::Button* close = ButtonAt(*popup, "Panel/Close");
    popup->Hide();  // before "Idle" and before the 0.5 s unlock
    // 0.7 s is chosen to lie after the 0.5 s unlock time but before the hide ends. A shorter wait
    // would prove nothing about the timer, and the ASSERT below catches a wait that is too long.
    h.RunSeconds(0.7);
    ASSERT_TRUE(popup->IsHiding());
    EXPECT_FALSE(close->Interactable()) << "the unlock timer must not reopen the button during the hide";
}

TEST_F(UIBaseTest, ASecondTapDuringTheHideDoesNotPayTwice) {
    // Fixes the view at 1080 x 1920 so that the taps at (540, 960) hit its exact centre, where the
    // paying button is. The override is global state and is cleared at the end of the test.
    eng::ui::SetViewSizeOverride({1080.f, 1920.f});
    auto* popup = Open<TestAnimatedPopup>();
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(0.5);
    h.Tap({540.f, 960.f});
    EXPECT_EQ(popup->paid, 1);
    ASSERT_TRUE(popup->IsHiding());
    h.RunFrames(3);
    h.Tap({540.f, 960.f});
    EXPECT_EQ(popup->paid, 1) << "the hiding popup takes no tap";

    // Lets the hide finish before reopening. The same instance is shown again, so the old pointer
    // stays valid and paid goes on from 1 to 2.
    h.RunSeconds(1.5);
    ui.OpenUI<TestAnimatedPopup>();
    h.RunSeconds(0.5);
    h.Tap({540.f, 960.f});
    EXPECT_EQ(popup->paid, 2) << "open again, usable again";
    eng::ui::SetViewSizeOverride({});
}

TEST_F(UIBaseTest, OpeningAShownScreenReplaysNothingAndKeepsItsCloseButton) {
    // Both callbacks share one counter, so replaying either half of the show is enough to fail the
    // test.
    int shows = 0;
    auto* popup = Open<TestAnimatedPopup>();
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(0.5);
    ASSERT_TRUE(ButtonAt(*popup, "Panel/Close")->Interactable());
    ui.OpenUI<TestAnimatedPopup>([&](TestAnimatedPopup* p) {
        p->OnUIShowBefore = [&] { ++shows; };
        p->OnUIShowAfter = [&] { ++shows; };
    });
    h.RunSeconds(0.5);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(popup->activeAnimator->IsInState("Idle"));
    EXPECT_TRUE(ButtonAt(*popup, "Panel/Close")->Interactable());
}

TEST_F(UIBaseTest, ParticlesOfAPopupAtTenThousandOneHundredSitAt10188) {
    // Opened only to take order 10000, which pushes the particle popup to 10100.
    Open<TestPopupA>();
    auto* popup = Open<TestParticlePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(OrderOf(popup), 10100);
    const eng::SceneObject& root = popup->GetSceneObject();
    EXPECT_EQ(h.Find<eng::ui::Canvas>(root, "Glow")->SortingOrder(), 10105);
    // Particles sit 88 above the popup's own order: 10100 + 88 = 10188. Sparks lies under the Glow
    // canvas at 10105 yet gets the same number, so the offset counts from the screen and not from
    // the nearest canvas (that would be 10193).
    for (const char* path : {"Glow/Sparks", "Coins"})
        EXPECT_EQ(h.Find<eng::gfx::ParticleSystem>(root, path)->Config().orderInLayer, 10188) << path;
}

TEST_F(UIBaseTest, CurrencyIconsComeFromTheBarAndAScreenWithoutOneGivesNothing) {
    auto* page = Open<TestPage>();
    auto* popup = Open<TestPopupA>();
    ASSERT_TRUE(page && popup);
    EXPECT_EQ(page->GetCurrencyImgTr(1, 1), page->GetTransform().Find("Top/Money"));
    EXPECT_EQ(page->GetCurrencyImgTr(1, 2), page->GetTransform().Find("Top/Cash"));
    // Null is the answer both for a pair of numbers the bar has no icon for and for a screen
    // without a bar, so callers have to check the result.
    EXPECT_EQ(page->GetCurrencyImgTr(1, 3), nullptr);
    EXPECT_EQ(page->GetCurrencyImgTr(2, 1), nullptr);
    EXPECT_EQ(popup->GetCurrencyImgTr(1, 1), nullptr);
}

TEST_F(UIBaseTest, SortingDataIsStoredAndPutBack) {
    auto* page = Open<TestPage>();
    ASSERT_NE(page, nullptr);
    page->SaveOringSortingData();
    EXPECT_EQ(page->originSortingData.sortingLayerName, "Page");
    EXPECT_EQ(page->originSortingData.sortingOrder, 100);
    // Layer and order are both changed, so a recovery that put back only one of them would be
    // noticed.
    page->GetCanvas()->SetSortingLayerName("Top");
    page->GetCanvas()->SetSortingOrder(5);
    // Despite its name, GetSortingOrderLayer returns the order number and not the layer.
    EXPECT_EQ(page->GetSortingOrderLayer(), 5);
    page->RecoverySortingData();
    EXPECT_EQ(page->GetCanvas()->SortingLayerName(), "Page");
    EXPECT_EQ(page->GetSortingOrderLayer(), 100);
}

}  // namespace
