#pragma once
// Test screens over the templates in tests/data/ui, and a fixture that mounts them with the three screen
// roots in place (page root, HUD root, world canvas), as the game root hands them over at start.
#include <gtest/gtest.h>
#include <string>
#include "Quilmar/Scripts/RegisterQuilmarComponents.h"
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/EngineComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponents.h"
#include "support/Harness.h"

namespace screen_test {

// Counts template instantiations of each screen class (the creation step runs once per instance).
template <class Self>
class CountedScreen : public Quilmar::UIBase {
  public:
    static inline int created = 0;

  protected:
    void Awake() override {
        UIBase::Awake();
        ++created;
    }
};

struct TestPopupA : CountedScreen<TestPopupA> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/PopupA", false, false};
};
struct TestPopupB : CountedScreen<TestPopupB> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/PopupB", false, false};
};
struct TestPopupC : CountedScreen<TestPopupC> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/PopupC", false, false};
};
struct TestPage : CountedScreen<TestPage> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Page", true, false};
};
// A page whose root carries its canvas and a full-screen rect, as the game's screens do.
struct TestAnchoredPage : CountedScreen<TestAnchoredPage> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/AnchoredPage", true, false};
};
struct TestTop : CountedScreen<TestTop> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Top", false, false};
};
struct TestParticlePopup : CountedScreen<TestParticlePopup> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/ParticlePopup", false, false};
};
// A reward popup in small: its button pays and closes it.
struct TestAnimatedPopup : CountedScreen<TestAnimatedPopup> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Animated", false, false};
    int paid = 0;
    void Pay() {
        ++paid;
        Hide();
    }
};
// Draws above every other screen whatever its place in the popup stack.
struct TestToast : CountedScreen<TestToast> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Toast", false, false};
    void CustomSortingOrder() override {
        UIBase::CustomSortingOrder();
        if (eng::ui::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(eng::ui::Canvas::kMaxSortingOrder);
    }
};
struct TestNoScreen : CountedScreen<TestNoScreen> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/NoScreen", false, false};
};
struct TestMissing : CountedScreen<TestMissing> {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/NotInCatalog", false, false};
};
struct TestNoPath : CountedScreen<TestNoPath> {};
struct TestMarker : InGameFloatingUI {
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Test/Marker", false, false};
};
struct TestUnplacedMarker : InGameFloatingUI {};

inline void RegisterTestScreens() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<TestPopupA>("TestPopupA");
    ComponentRegistry::Register<TestPopupB>("TestPopupB");
    ComponentRegistry::Register<TestPopupC>("TestPopupC");
    ComponentRegistry::Register<TestPage>("TestPage");
    ComponentRegistry::Register<TestAnchoredPage>("TestAnchoredPage");
    ComponentRegistry::Register<TestTop>("TestTop");
    ComponentRegistry::Register<TestParticlePopup>("TestParticlePopup");
    ComponentRegistry::Register<TestAnimatedPopup>("TestAnimatedPopup")
        .Method("Pay", &TestAnimatedPopup::Pay);
    ComponentRegistry::Register<TestToast>("TestToast");
    ComponentRegistry::Register<TestMarker>("TestMarker");
}

inline void RegisterEverything() {
    eng::ui::RegisterUIComponents();
    eng::gfx::RegisterGfxComponents();
    eng::anim::RegisterAnimComponents();
    Quilmar::RegisterQuilmarComponents();
    RegisterTestScreens();
}

class ScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterEverything();
        TestPopupA::created = TestPopupB::created = TestPopupC::created = 0;
        TestAnimatedPopup::created = TestNoScreen::created = 0;
        eng::RegisterEngineComponents();
        eng::Assets::Initialize(std::string(OTTER_TEST_DATA_DIR) + "/ui");
        eng::Assets::SetLatencyFrames(1);
        h.RunFrames(1);

        // Persistent roots, as the game root keeps them.
        eng::SceneObject* uiRoot = eng::SceneObject::Create("UIRoot");
        uiRoot->DontDestroyOnLoad();
        pageRoot = eng::SceneObject::Create("MainUI", uiRoot);
        hudRoot = eng::SceneObject::Create("HudUI", uiRoot);
        eng::SceneObject* world = eng::SceneObject::Create("WorldCanvas", uiRoot);
        worldCanvas = world->AddComponent<eng::ui::Canvas>();
        worldCanvas->SetRenderMode(eng::ui::RenderMode::WorldSpace);
        roots.main = &pageRoot->GetTransform();
        roots.hud = &hudRoot->GetTransform();
        roots.world = worldCanvas;
        ui.SetRoots(roots);
    }

    // The game root's side of the hand-over.
    struct Roots : Quilmar::IUIRootSource {
        eng::Transform* main = nullptr;
        eng::Transform* hud = nullptr;
        eng::ui::Canvas* world = nullptr;
        eng::Transform* MainUIRoot() const override { return main; }
        eng::Transform* HudUIRoot() const override { return hud; }
        eng::ui::Canvas* WorldUICanvas() const override { return world; }
    };

    // Opens T and runs frames until its first load has been set up; the screen, or null.
    template <class T>
    T* Open(std::function<void(T*)> onLoad = {}, std::function<void()> onClose = {}) {
        ui.OpenUI<T>(std::move(onLoad), std::move(onClose));
        h.RunUntil([&] { return ui.GetUI<T>() != nullptr; }, 10);
        return ui.GetUI<T>();
    }

    static int OrderOf(Quilmar::UIBase* screen) { return screen->GetCanvas()->SortingOrder(); }

    testing_support::Harness h;
    Quilmar::UISystem ui;
    Roots roots;
    eng::SceneObject* pageRoot = nullptr;
    eng::SceneObject* hudRoot = nullptr;
    eng::ui::Canvas* worldCanvas = nullptr;
};

}  // namespace screen_test
