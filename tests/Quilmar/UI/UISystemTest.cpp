// The screen system: loading and caching by class, sorting layers and orders, the popup stack, the
// opening callbacks, the parked load waits, world-following element holders, and damaged templates.
#include "Quilmar/UI/UISystem.h"

#include <vector>
#include "Quilmar/UI/ScreenFixture.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace screen_test;
using Quilmar::UISystem;

using UISystemTest = ScreenTest;

// A popup's order is 10000 plus 100 times its place in the open list, so three popups get 10000,
// 10100 and 10200. The list holds only open popups, and each change to it renumbers those that
// remain.
TEST_F(UISystemTest, PopupsStackAHundredApartAndCloseUpTheGap) {
    auto* a = Open<TestPopupA>();
    auto* b = Open<TestPopupB>();
    auto* c = Open<TestPopupC>();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(OrderOf(a), 10000);
    EXPECT_EQ(OrderOf(b), 10100);
    EXPECT_EQ(OrderOf(c), 10200);
    for (Quilmar::UIBase* p : {static_cast<Quilmar::UIBase*>(a), static_cast<Quilmar::UIBase*>(b),
                               static_cast<Quilmar::UIBase*>(c)}) {
        EXPECT_EQ(p->GetCanvas()->SortingLayerName(), "Popup");
        EXPECT_TRUE(p->GetCanvas()->OverrideSorting());
        EXPECT_EQ(&p->GetTransform().Parent()->GetSceneObject(), pageRoot);
    }

    // No frame runs between the close and the checks, so the renumbering has to happen inside
    // CloseUI. Popup c moves from place 2 to place 1: 10000 + 1 * 100 = 10100.
    ui.CloseUI<TestPopupB>();
    EXPECT_EQ(OrderOf(c), 10100);
    EXPECT_EQ(OrderOf(b), 0) << "a hidden screen has order 0";
    EXPECT_FALSE(b->GetSceneObject().ActiveSelf());

    ui.OpenUI<TestPopupB>();  // cached: set up within the call
    // A reopened popup joins the end of the list instead of taking back its old place, so b now
    // sits above c at place 2.
    EXPECT_EQ(OrderOf(b), 10200);
    EXPECT_EQ(ui.OpenPopupList(), (std::vector<eng::Ref<Quilmar::UIBase>>{a, c, b}));

    ui.OpenUI<TestPopupA>();  // already open: keeps its place and number
    EXPECT_EQ(OrderOf(a), 10000);
    EXPECT_EQ(ui.OpenPopupList().size(), 3u);
    EXPECT_EQ(TestPopupA::created, 1) << "one template instance per class";
}

// In the game the roots are rects under the root screen canvas: a screen whose root carries a canvas
// sits where its own anchors put it in its root's rect.
TEST_F(UISystemTest, AScreenWithItsOwnCanvasIsPlacedByItsAnchorsInItsRoot) {
    // Replaces the HUD root with a rect below a canvas, because the page's placement is measured
    // against its root's rect. SetRoots has to run before the page is opened, or the page would be
    // placed under the former root.
    eng::SceneObject* screen = eng::SceneObject::Create("MainCanvas");
    screen->DontDestroyOnLoad();
    screen->AddComponent<eng::ui::Canvas>();
    eng::SceneObject* hud = eng::SceneObject::Create("HUDUI", screen);
    auto* hudRect = hud->AddComponent<eng::ui::RectTransform>();
    hudRect->SetAnchors({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    roots.hud = &hud->GetTransform();
    ui.SetRoots(roots);

    auto* page = Open<TestAnchoredPage>();
    ASSERT_NE(page, nullptr);
    const eng::gfx::Rect whole = hudRect->CanvasRect();
    const eng::gfx::Rect placed = page->GetComponent<eng::ui::RectTransform>()->CanvasRect();
    // Origin and width match the root and only the height is 100 less, so the free strip lies
    // wholly at the high end of y.
    EXPECT_EQ(placed.x, whole.x);
    EXPECT_EQ(placed.y, whole.y);
    EXPECT_EQ(placed.w, whole.w);
    EXPECT_EQ(placed.h, whole.h - 100.f) << "the strip at the top is left free";
}

TEST_F(UISystemTest, PagesAndTopScreensTakeTheirLayerOnEveryOpening) {
    auto* page = Open<TestPage>();
    auto* top = Open<TestTop>();
    ASSERT_TRUE(page && top);
    EXPECT_EQ(page->GetCanvas()->SortingLayerName(), "Page");
    EXPECT_EQ(OrderOf(page), 100);
    EXPECT_EQ(&page->GetTransform().Parent()->GetSceneObject(), hudRoot) << "hud attribute";
    EXPECT_EQ(top->GetCanvas()->SortingLayerName(), "Top");
    EXPECT_EQ(OrderOf(top), 20000);

    // Closing writes order 0 into both canvases. The second opening reuses the cached screens, so
    // 100 and 20000 must be written on opening; values set only at load time would stay lost.
    ui.CloseUI<TestPage>();
    ui.CloseUI<TestTop>();
    EXPECT_EQ(OrderOf(page), 0);
    EXPECT_EQ(OrderOf(top), 0);
    ui.OpenUI<TestPage>();
    ui.OpenUI<TestTop>();
    EXPECT_EQ(OrderOf(page), 100);
    EXPECT_EQ(OrderOf(top), 20000);
    EXPECT_TRUE(ui.OpenPopupList().empty()) << "only popups stack";
}

// The second call comes while the template of the first is still loading. It is dropped together
// with both of its callbacks, so neither "load 2" nor "close 2" is ever recorded and only one
// instance is made.
TEST_F(UISystemTest, OpeningsDuringTheFirstLoadAreDropped) {
    std::vector<std::string> calls;
    ui.OpenUI<TestPopupA>([&](TestPopupA*) { calls.push_back("load 1"); },
                          [&] { calls.push_back("close 1"); });
    ui.OpenUI<TestPopupA>([&](TestPopupA*) { calls.push_back("load 2"); },
                          [&] { calls.push_back("close 2"); });
    EXPECT_EQ(ui.GetUI<TestPopupA>(), nullptr) << "still loading";
    h.RunFrames(3);
    ASSERT_NE(ui.GetUI<TestPopupA>(), nullptr);
    EXPECT_EQ(TestPopupA::created, 1);
    ui.CloseUI<TestPopupA>();
    h.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"load 1", "close 1"}));
}

// A close has two stages. CloseUI itself runs the close action and takes the popup off the list,
// while the object stays active until the hide animation has ended.
TEST_F(UISystemTest, OnCloseRunsOnceAtTheStartOfTheHide) {
    int closes = 0;
    auto* popup = Open<TestAnimatedPopup>({}, [&] { ++closes; });
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(0.5);  // shown

    ui.CloseUI<TestAnimatedPopup>();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf()) << "the hide animation has only started";
    EXPECT_TRUE(ui.OpenPopupList().empty());
    // Closing again during the hide must find the action already spent. The count is checked once
    // more after the animation, so a late second run would show as well.
    ui.CloseUI<TestAnimatedPopup>();
    h.RunSeconds(1.5);
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(closes, 1);

    // A new opening brings a new close action; the spent one is not run again.
    int secondCloses = 0;
    ui.OpenUI<TestAnimatedPopup>({}, [&] { ++secondCloses; });
    h.RunSeconds(0.5);
    ui.CloseUI<TestAnimatedPopup>();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(secondCloses, 1);
}

// The third argument, false, turns caching off. GetUI forgets such a popup as soon as it closes,
// but the object itself lives on through its hide and a further delay.
TEST_F(UISystemTest, AnUncachedPopupIsDestroyedAfterItsHideAndLoadedAgain) {
    ui.OpenUI<TestPopupA>({}, {}, false);
    h.RunFrames(3);
    // Held as a Ref because the object is destroyed within the test: the Ref can still be asked
    // whether it is alive, where a raw pointer would dangle.
    eng::Ref<TestPopupA> first = ui.GetUI<TestPopupA>();
    ASSERT_TRUE(first.IsAlive());
    ui.CloseUI<TestPopupA>();
    EXPECT_EQ(ui.GetUI<TestPopupA>(), nullptr) << "forgotten at the start of its close";
    // The two waits bracket the delay: at 2.5 s the object must still exist, at 3.5 s in total it
    // must be gone.
    h.RunSeconds(2.5);
    EXPECT_TRUE(first.IsAlive());
    h.RunSeconds(1.0);
    EXPECT_TRUE(first.IsNull()) << "destroyed 3 s after its hide";
    Open<TestPopupA>();
    EXPECT_EQ(TestPopupA::created, 2);
}

// Each class has one slot for a waiting callback. A second wait for the same class overwrites the
// first, and a wait for another class leaves it alone.
TEST_F(UISystemTest, ParkedLoadWaitsAreKeptOnePerClass) {
    std::vector<std::string> told;
    EXPECT_EQ(ui.GetUI<TestPopupA>([&](TestPopupA*) { told.push_back("A first"); }), nullptr);
    ui.GetUI<TestPopupA>([&](TestPopupA*) { told.push_back("A second"); });  // replaces A's
    ui.GetUI<TestPopupB>([&](TestPopupB*) { told.push_back("B"); });         // does not replace A's
    // B is opened before A, so the recorded order follows the loads and not the order in which the
    // waits were parked.
    Open<TestPopupB>();
    Open<TestPopupA>();
    EXPECT_EQ(told, (std::vector<std::string>{"B", "A second"}));

    ui.CloseUI<TestPopupA>();
    ui.OpenUI<TestPopupA>();
    EXPECT_EQ(told.size(), 2u) << "a parked wait runs once";
    bool calledForLoaded = false;
    // For a loaded screen GetUI returns the pointer and drops the callback. The close and
    // reopening that follow would expose a callback that had been stored after all.
    EXPECT_NE(ui.GetUI<TestPopupA>([&](TestPopupA*) { calledForLoaded = true; }), nullptr);
    ui.CloseUI<TestPopupA>();
    ui.OpenUI<TestPopupA>();
    EXPECT_FALSE(calledForLoaded) << "a loaded screen is returned, not waited for";
}

// The toast takes place 1 in the list but keeps its own 32767. It still uses up a number, which is
// why the particle popup at place 2 gets 10200 and not 10100.
TEST_F(UISystemTest, RenumberingKeepsFixedOrdersAndMovesSubCanvasesAndParticles) {
    auto* a = Open<TestPopupA>();
    auto* toast = Open<TestToast>();
    auto* particles = Open<TestParticlePopup>();
    ASSERT_TRUE(a && toast && particles);
    EXPECT_EQ(OrderOf(toast), 32767);
    EXPECT_EQ(OrderOf(particles), 10200);

    ui.CloseUI<TestPopupA>();
    EXPECT_EQ(OrderOf(toast), 32767) << "the toast's own order survives renumbering";
    EXPECT_EQ(OrderOf(particles), 10100);
    eng::SceneObject& root = particles->GetSceneObject();
    // Children move with the popup's new base of 10100: the nested canvas sits 5 above it and both
    // particle systems 88 above it. Had they kept numbers based on 10200, they would sort with the
    // next popup.
    EXPECT_EQ(h.Find<eng::ui::Canvas>(root, "Glow")->SortingOrder(), 10105);
    for (const char* path : {"Glow/Sparks", "Coins"})
        EXPECT_EQ(h.Find<eng::gfx::ParticleSystem>(root, path)->Config().orderInLayer, 10188) << path;
}

// Unlike OpenUI, each LoadFloatingUI call makes a new instance, even when two calls for one class
// overlap. The instances share a holder object per class.
TEST_F(UISystemTest, FloatingElementsShareOneHolderOnTheWorldCanvas) {
    std::vector<TestMarker*> made;
    ui.LoadFloatingUI<TestMarker>([&](TestMarker* m) { made.push_back(m); });
    ui.LoadFloatingUI<TestMarker>([&](TestMarker* m) { made.push_back(m); });
    h.RunFrames(3);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0], made[1]);
    eng::SceneObject* holder = ui.GetFloatingUIHolder<TestMarker>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "screen_test::TestMarker") << "named by the full class name";
    EXPECT_EQ(holder->Parent(), &worldCanvas->GetSceneObject());
    EXPECT_EQ(holder->Children().size(), 2u);
    for (TestMarker* m : made) EXPECT_EQ(m->GetSceneObject().Parent(), holder);

    // The switch shows on the holder's own flag; an inactive parent takes the markers below it out
    // of the active hierarchy.
    ui.SetFloatingUIActiveAll(false);
    EXPECT_FALSE(holder->ActiveSelf());
    ui.SetFloatingUIActiveAll(true);
    EXPECT_TRUE(holder->ActiveSelf());

    bool ran = false;
    ui.LoadFloatingUI<TestUnplacedMarker>([&](TestUnplacedMarker*) { ran = true; });  // no attribute
    // Three frames were enough for the markers above, so a callback still missing after them means
    // that no load was delivered.
    h.RunFrames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.GetFloatingUIHolder<TestUnplacedMarker>(), nullptr);
}

TEST_F(UISystemTest, AClassWithoutAnAttributeIsReportedAndNotCached) {
    EXPECT_EQ(UISystem::GetUIPath<TestNoPath>(), "");
    EXPECT_EQ(UISystem::GetUIPath<TestPage>(), "UI/Test/Page");
    // The error is logged within the call, so no frames are needed before counting. A class left
    // marked as loading would swallow the second opening and the count would stay at 1.
    ui.OpenUI<TestNoPath>();
    ui.OpenUI<TestNoPath>();
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 2) << "not cached: every opening tries again";
    EXPECT_TRUE(
        h.Log().Contains(eng::LogLevel::Error, "UIBase::OpenUI don't find UIPathAttribute. plz attach them"));
}

// A failed load has to take back the mark that makes openings during a load drop out; otherwise
// one failure would silence the class for the rest of the run.
TEST_F(UISystemTest, AFailedLoadDoesNotBlockTheClassForEver) {
    ui.OpenUI<TestMissing>();
    h.RunFrames(3);
    EXPECT_TRUE(
        h.Log().Contains(eng::LogLevel::Error, "UIBase::OpenUI failed to load the template of TestMissing"));
    // Without this the entry from the first attempt would satisfy the second check, and a dropped
    // retry would go unnoticed.
    h.Log().Clear();
    ui.OpenUI<TestMissing>();  // tried again, not dropped as "still loading"
    h.RunFrames(3);
    EXPECT_TRUE(
        h.Log().Contains(eng::LogLevel::Error, "UIBase::OpenUI failed to load the template of TestMissing"));
}

// Here the template itself loads but lacks the expected component. The load callback is not run,
// the new object is removed and nothing enters the cache.
TEST_F(UISystemTest, ATemplateWithoutItsScreenClassIsDestroyed) {
    bool loaded = false;
    ui.OpenUI<TestNoScreen>([&](TestNoScreen*) { loaded = true; });
    h.RunFrames(3);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(
        h.Log().Contains(eng::LogLevel::Error, "UIBase::OpenUI don't load uiBase type: TestNoScreen"));
    EXPECT_EQ(eng::SceneObject::Find("NoScreen", true), nullptr) << "not left on screen";
    EXPECT_EQ(ui.GetUI<TestNoScreen>(), nullptr);
}

TEST_F(UISystemTest, ReopeningDuringTheHideFinishesItAndShowsAgain) {
    auto* popup = Open<TestAnimatedPopup>();
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(0.5);
    int hiddenAfter = 0;
    // Counts completed hides. The reopening must bring this to exactly 1 before any frame runs, so
    // OpenUI finishes the hide itself instead of waiting for the animation.
    popup->OnUIHideAfter = [&] { ++hiddenAfter; };
    ui.CloseUI<TestAnimatedPopup>();
    h.RunSeconds(0.2);

    ui.OpenUI<TestAnimatedPopup>();
    EXPECT_EQ(hiddenAfter, 1) << "the interrupted hide is finished";
    // The close test above sees a whole hide end within 1.5 s, so an old animation still running
    // would have deactivated the popup by now.
    h.RunSeconds(1.5);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf()) << "the old hide animation does not close it again";
    EXPECT_EQ(ui.OpenPopupList().size(), 1u);
    EXPECT_EQ(OrderOf(popup), 10000);
}

}  // namespace
