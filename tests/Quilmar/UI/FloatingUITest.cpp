// World-following elements: placement at Init, following position and scale, hiding once the target is
// gone, the unlock label's fill, and the element templates of assets/UI/InGame.
#include "Quilmar/UI/Base/WorldUI/InGameFloatingUI.h"

#include <cmath>
#include "Quilmar/UI/Base/WorldUI/ArrowNaviUI.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "Quilmar/UI/Base/WorldUI/NewFacilityUI.h"
#include "Quilmar/UI/Base/WorldUI/VehicleBubbleUI.h"
#include "Quilmar/UI/ScreenFixture.h"

namespace {

using eng::BigInteger;
using eng::Vec3;

// Compares each axis within 1e-4, which leaves room for float rounding.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The target stands at (2, 3, 0) and MakeElement sets an offset of 1.5 upwards, so Init places an
// element at (2, 4.5, 0).
class FloatingUITest : public testing::Test {
  protected:
    void SetUp() override {
        target = eng::SceneObject::Create("Target");
        target->GetTransform().SetPosition({2, 3, 0});
    }
    InGameFloatingUI* MakeElement(bool trackPos, bool trackScale) {
        auto* element = eng::SceneObject::Create("Element")->AddComponent<InGameFloatingUI>();
        element->TrackingPos = trackPos;
        element->TrackingScale = trackScale;
        element->SetOffset({0, 1.5f, 0});
        return element;
    }

    testing_support::Harness h;
    eng::SceneObject* target = nullptr;
};

TEST_F(FloatingUITest, FollowsItsTargetWithTheOffset) {
    InGameFloatingUI* element = MakeElement(true, true);
    element->Init(&target->GetTransform());
    ExpectNear(element->GetTransform().Position(), {2, 4.5f, 0});

    target->GetTransform().SetPosition({-1, 0, 0});
    target->GetTransform().SetLocalScale({-1, 1, 1});  // an otter turning round
    // Following happens in the frame update, so the new place shows only after a frame: y = 0 +
    // 1.5. The mirrored x scale is taken over with its sign.
    h.RunFrames(1);
    ExpectNear(element->GetTransform().Position(), {-1, 1.5f, 0});
    ExpectNear(element->GetTransform().LocalScale(), {-1, 1, 1});
}

TEST_F(FloatingUITest, WithoutTrackingItKeepsItsFirstPlace) {
    InGameFloatingUI* element = MakeElement(false, false);
    element->Init(&target->GetTransform());
    target->GetTransform().SetPosition({9, 9, 0});
    h.RunFrames(2);
    ExpectNear(element->GetTransform().Position(), {2, 4.5f, 0});
    EXPECT_TRUE(element->GetSceneObject().ActiveSelf());

    // SetUpdatePos adds the offset to the given spot at once, without a frame. UpdatePos then
    // returns to the target's present place, 9 + 1.5 = 10.5 in y, even with tracking off.
    element->SetUpdatePos({5, 0, 0});  // the owner moves it over a changing spot
    ExpectNear(element->GetTransform().Position(), {5, 1.5f, 0});
    element->UpdatePos();
    ExpectNear(element->GetTransform().Position(), {9, 10.5f, 0});
}

TEST_F(FloatingUITest, HidesItselfWhenItHasNoTarget) {
    // Never gets an Init, so its first update finds no target and must hide it.
    InGameFloatingUI* early = MakeElement(true, false);  // active before Init
    InGameFloatingUI* orphan = MakeElement(true, false);
    orphan->Init(&target->GetTransform());
    h.RunFrames(1);
    EXPECT_FALSE(early->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(orphan->GetSceneObject().ActiveSelf());

    target->Destroy();
    // Two frames give the element an update after the target is gone, whichever of the two comes
    // first within a frame.
    h.RunFrames(2);
    EXPECT_FALSE(orphan->GetSceneObject().ActiveSelf()) << "its target is gone";
    // The element keeps its last place when it hides and does not jump to the origin or to its
    // bare offset.
    ExpectNear(orphan->GetTransform().Position(), {2, 4.5f, 0});
}

// The ratio is capped at 1, so 5000 paid of 1000 fills the label just as 1000 does.
TEST_F(FloatingUITest, TheUnlockLabelFillsByThePaidShareOfThePrice) {
    struct Case {
        const char* paid;
        const char* price;
        float fill;
    };
    const Case cases[] = {
        {"0", "1000", 0.f},
        {"250", "1000", 0.25f},
        {"1000", "1000", 1.f},
        {"5000", "1000", 1.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NewFacilityUI::FillRatio(*BigInteger::Parse(c.paid), *BigInteger::Parse(c.price)), c.fill,
                    1e-6f)
            << c.paid << " of " << c.price;
    }
    // Amounts far beyond the double range still give their ratio.
    const std::string zeros(400, '0');
    // Both amounts are above 10^400, while a double ends near 1.8 * 10^308. Converting each one
    // before dividing would give infinity over infinity instead of 0.25.
    EXPECT_NEAR(NewFacilityUI::FillRatio(*BigInteger::Parse("25" + zeros), *BigInteger::Parse("100" + zeros)),
                0.25f, 1e-5f);
    // A price of 0 cannot be divided by, so it counts as fully paid.
    EXPECT_EQ(NewFacilityUI::FillRatio(BigInteger(10), BigInteger(0)), 1.f) << "nothing to pay";
}

// The element templates of the game's assets: each carries its class and the parts its code fills.
class InGameElementTemplateTest : public testing::Test {
  protected:
    void SetUp() override {
        screen_test::RegisterEverything();
        eng::SceneObject* world = eng::SceneObject::Create("WorldCanvas");
        // Set before the first load, so that ui has its world canvas when an element arrives.
        ui.SetWorldCanvas(world->AddComponent<eng::ui::Canvas>());
        target = eng::SceneObject::Create("Spot");
        target->GetTransform().SetPosition({4, -2, 0});
        h.RunFrames(1);
    }
    template <class T>
    T* Load() {
        T* made = nullptr;
        // The callback sets the pointer in a later frame, while RunUntil steps the engine. If it
        // has not come after 10 frames, null is returned and the caller's ASSERT_TRUE reports it.
        ui.LoadFloatingUI<T>([&](T* e) { made = e; });
        h.RunUntil([&] { return made != nullptr; }, 10);
        return made;
    }

    // Mounts the game's own assets with a frame of latency, so these tests fail when a shipped
    // template no longer fits its class.
    testing_support::Harness h{{.assetLatencyFrames = 1, .mountAssets = true}};
    Quilmar::UISystem ui;
    eng::SceneObject* target = nullptr;
};

TEST_F(InGameElementTemplateTest, EachKindLoadsAndStandsOverItsTarget) {
    ArrowNaviUI* arrow = Load<ArrowNaviUI>();
    VehicleBubbleUI* bubble = Load<VehicleBubbleUI>();
    // A null element does not say why its template failed, so the last log line goes into the
    // message; back() needs the check for an empty log.
    ASSERT_TRUE(arrow && bubble) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
    for (InGameFloatingUI* e :
         {static_cast<InGameFloatingUI*>(arrow), static_cast<InGameFloatingUI*>(bubble)}) {
        e->Init(&target->GetTransform());
        // Only the direction is checked, above the target's y of -2 and level with its x of 4, so
        // the height of an element can change without breaking the test.
        EXPECT_GT(e->GetTransform().Position().y, -2.f) << "drawn above the target";
        EXPECT_NEAR(e->GetTransform().Position().x, 4.f, 1e-4f);
    }
}

TEST_F(InGameElementTemplateTest, TheProgressRingAndTheUnlockLabelFill) {
    CooltimeProgress* ring = Load<CooltimeProgress>();
    NewFacilityUI* label = Load<NewFacilityUI>();
    ASSERT_TRUE(ring && label) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
    ring->Init(&target->GetTransform());
    for (float value : {0.f, 0.25f, 1.f}) {
        ring->SetValue(value);
        EXPECT_FLOAT_EQ(ring->Progress->FillAmount(), value);
    }
    // These parts come from the template, so one that is missing fails here and not as a null
    // pointer further down.
    ASSERT_TRUE(label->MoneyText && label->SliderImg && label->RewardImg);
    label->SliderValue(BigInteger(250), BigInteger(1000));
    EXPECT_FLOAT_EQ(label->SliderImg->FillAmount(), 0.25f);
    // With 250 of 1000 paid the text still shows the full 1000 and not the 750 left.
    EXPECT_EQ(label->MoneyText->GetText(), "1a") << "the price in the short money text";
    // Going back to 0 shows that each call sets the fill afresh and that it can shrink as well as
    // grow.
    label->SliderValue(BigInteger(0), BigInteger(1000));
    EXPECT_FLOAT_EQ(label->SliderImg->FillAmount(), 0.f);
    label->SliderValue(BigInteger(1200), BigInteger(1000));
    EXPECT_FLOAT_EQ(label->SliderImg->FillAmount(), 1.f);
}

}  // namespace
