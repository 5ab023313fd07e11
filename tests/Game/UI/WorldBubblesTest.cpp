// The customer's order bubble and the stock bubble with the real tables and atlases: texts, bars, pictures
// and state icons through an order's steps, and what missing rows leave alone.
#include <gtest/gtest.h>

#include "Game/Data/FacilityData.h"
#include "Game/Data/StageData.h"
#include "Game/UI/BubbleFixture.h"
#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "Game/UI/InGame/UI_TrashCanBubble.h"
#include "Game/UI/InGame/UI_TroubleBubble.h"

namespace {

using bubble_test::BubbleTest;

// The tests load bubbles through the fixture, drive them by direct calls to Set, SetCountText,
// SetValue or Init, and read the widgets back without drawing. Stage records are prepared before
// Set is called, because Set takes the stock text from them at that moment. Several checks rely on
// what an earlier call left in a widget, to show that a later call did not touch it, so the order
// of the steps within a test is part of the check.
constexpr int32_t kRedSnapperRack = 1;       // display rack, its product "Facility_RedSnapperDisplay"
constexpr int32_t kRedSnapper = 1;           // fish: icon "Food_RedSnapper", kept at facility 101
constexpr int32_t kRedSnapperFishing = 101;  // start capacity 10
constexpr int32_t kMackerel = 2;             // icon "Food_Mackerel"

// A missing image or sprite gives an empty name, so the comparison fails with a readable message
// instead of a crash on null.
std::string SpriteName(eng::ui::Image* image) {
    return image && image->GetSprite() ? image->GetSprite()->name : std::string();
}
// Reads each icon's own active flag, in list order Food, Counter, Pay; {false, true, false} means
// Counter alone. An empty reference counts as not shown, and a list of another length fails the
// comparison.
std::vector<bool> StatesShown(ConsumerOrderUI* order) {
    std::vector<bool> shown;
    for (auto& icon : order->ConsumerStateList) shown.push_back(icon.Get() && icon->ActiveSelf());
    return shown;
}

TEST_F(BubbleTest, TemplatesLoadWithTheirParts) {
    ConsumerOrderUI* order = Load<ConsumerOrderUI>();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->OrderImg && order->CountText && order->SliderValue);
    // Stops the test on a wrong size, since the next lines index the list.
    ASSERT_EQ(order->ConsumerStateList.size(), 3u) << "Food, Counter, Pay";
    EXPECT_EQ(order->ConsumerStateList[0]->Name(), "Food");
    EXPECT_EQ(order->ConsumerStateList[1]->Name(), "Counter");
    EXPECT_EQ(order->ConsumerStateList[2]->Name(), "Pay");
    UI_AmountBubble* stock = Load<UI_AmountBubble>();
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->FacilityIconImg && stock->AmountCountText && stock->SliderValue);
    // The list's type is spelled out because the four bubbles have different classes and are
    // checked through their common base.
    for (InGameFloatingUI* element : std::initializer_list<InGameFloatingUI*>{
             order, stock, Load<UI_TrashCanBubble>(), Load<UI_TroubleBubble>()}) {
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->TrackingPos) << element->GetSceneObject().Name() << " follows its owner";
        EXPECT_GT(element->OffsetVec.y, 0.f) << element->GetSceneObject().Name() << " stands above its owner";
        // The bubble is not a direct child of the world canvas: a holder object stands between
        // them.
        eng::SceneObject* holder = element->GetSceneObject().Parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Parent(), &game.Root()->WorldCanvas->GetSceneObject()) << "on the world canvas";
    }
}

TEST_F(BubbleTest, OrderStepStartsEmptyAndFillsByThirds) {
    ConsumerOrderUI* order = Load<ConsumerOrderUI>();
    ASSERT_NE(order, nullptr);
    eng::SceneObject* customer = MakeTarget("Customer", {0, 0, 0});
    // The third argument is the count already held and the fourth the step's maximum.
    order->Set(customer->AddComponent<eng::Component>(), kRedSnapperRack, 2, 1);
    order->SetCountText(1);
    // The bar has to be full at 1 of 1 here, or the empty bar after the next Set would prove
    // nothing.
    ASSERT_FLOAT_EQ(order->SliderValue->FillAmount(), 1.f);

    // The next step of 3 while the customer still holds 2 items of the one before.
    order->Set(order->Consumer.Get(), kRedSnapperRack, 2, 3);
    // The text takes the held count, 2 of 3, while the bar does not: it would be at two thirds if
    // it did.
    EXPECT_EQ(order->CountText->GetText(), "2/3");
    EXPECT_FLOAT_EQ(order->SliderValue->FillAmount(), 0.f) << "a new step's bar starts empty";
    EXPECT_EQ(order->MaxCount, 3);
    EXPECT_EQ(order->Facilityidx, kRedSnapperRack);
    EXPECT_EQ(SpriteName(order->OrderImg.Get()), "Facility_RedSnapperDisplay");
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{true, false, false}));

    // From here the bar is the count over MaxCount, so 2 of 3 fills 0.667 and 3 of 3 fills it
    // whole.
    const struct {
        int32_t count;
        const char* text;
        float fill;
    } steps[] = {{1, "1/3", 1.f / 3}, {2, "2/3", 2.f / 3}, {3, "3/3", 1.f}};
    for (const auto& step : steps) {
        order->SetCountText(step.count);
        EXPECT_EQ(order->CountText->GetText(), step.text);
        EXPECT_FLOAT_EQ(order->SliderValue->FillAmount(), step.fill) << step.text;
    }
}

TEST_F(BubbleTest, OrderIconsFollowTheStep) {
    ConsumerOrderUI* order = Load<ConsumerOrderUI>();
    ASSERT_NE(order, nullptr);
    // An order without a customer is accepted; the counter's index alone selects both the picture
    // and the Counter icon.
    order->Set(nullptr, ConsumerOrderUI::kCounterFacilityIdx, 0, 1);
    EXPECT_EQ(SpriteName(order->OrderImg.Get()), "Facility_CheckoutCounter");
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{false, true, false})) << "queuing at the counter";

    // Pay differs from what the facility calls below could choose, so if it is still shown after 0
    // and -5, they left the icon alone.
    order->SetImage(ConsumerOrderUI::ConsumerState::Pay);
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{false, false, true}));

    // A facility without a row keeps the picture; 0 and below keep the icon, any other index shows Food.
    order->SetFacilityImg(0);
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{false, false, true}));
    order->SetFacilityImg(-5);
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{false, false, true}));
    order->SetFacilityImg(987654);
    EXPECT_EQ(SpriteName(order->OrderImg.Get()), "Facility_CheckoutCounter") << "no row: the picture stays";
    // Picture and icon are decided apart: the unknown index keeps the counter's picture yet still
    // moves the icon from Pay to Food.
    EXPECT_EQ(StatesShown(order), (std::vector<bool>{true, false, false}));
}

TEST_F(BubbleTest, StockBubbleShowsTheFoodAndTheStageCount) {
    UI_AmountBubble* stock = Load<UI_AmountBubble>();
    ASSERT_NE(stock, nullptr);
    StageData& stage = game.Mode().GetStageData();
    // The stock is written to the record of the facility that keeps the fish, 101, and not to the
    // display rack, 1.
    stage.FindFacilityData(kRedSnapperFishing)->CapacityCountProperty.SetValue(4);
    // Half full matches neither an empty bar nor the 0.4 that 4 of 10 would give, so a Set that
    // moved the bar would show.
    stock->SliderValue->SetFillAmount(0.5f);

    stock->Set(kRedSnapper);
    EXPECT_EQ(SpriteName(stock->FacilityIconImg.Get()), "Food_RedSnapper");
    EXPECT_EQ(stock->AmountCountText->GetText(), "4/10") << "stored over the starting capacity";
    EXPECT_FLOAT_EQ(stock->SliderValue->FillAmount(), 0.5f) << "Set leaves the bar alone";

    // A rack of capacity 8 holding 6.
    stock->SetValue(6, 8);
    // SetValue replaces both numbers and, unlike Set, moves the bar too: 6 / 8 = 0.75.
    EXPECT_EQ(stock->AmountCountText->GetText(), "6/8");
    EXPECT_FLOAT_EQ(stock->SliderValue->FillAmount(), 0.75f);

    // A fish without a row changes nothing.
    stock->Set(99999);
    // The picture dates from Set and the text from SetValue, so both being unchanged shows that
    // the unknown fish stopped Set before either.
    EXPECT_EQ(SpriteName(stock->FacilityIconImg.Get()), "Food_RedSnapper");
    EXPECT_EQ(stock->AmountCountText->GetText(), "6/8");

    stock->Set(kMackerel);
    EXPECT_EQ(SpriteName(stock->FacilityIconImg.Get()), "Food_Mackerel");
}

TEST_F(BubbleTest, StockBubbleOfAFacilityTheStageLacksAddsAClosedRecord) {
    UI_AmountBubble* stock = Load<UI_AmountBubble>();
    ASSERT_NE(stock, nullptr);
    StageData& stage = game.Mode().GetStageData();
    // The stage's record is removed first so that Set has to deal with a facility the stage does
    // not hold.
    std::erase_if(stage.StageFacilityDataList,
                  [](const auto& record) { return record->FacilityIdx == kRedSnapperFishing; });
    // Counted after the removal, so the one extra record below is what Set added.
    const size_t before = stage.StageFacilityDataList.size();

    stock->Set(kRedSnapper);
    EXPECT_EQ(stage.StageFacilityDataList.size(), before + 1);
    EXPECT_FALSE(stage.StageFacilityDataList.back()->IsOpen);
    // The new record holds no stock, and the capacity of 10 is still shown though the old record
    // is gone.
    EXPECT_EQ(stock->AmountCountText->GetText(), "0/10");
}

// Every kind shows while its owner's anchor lives and hides itself once the anchor is gone; one shown
// before it was bound hides itself at its first frame.
TEST_F(BubbleTest, EachKindHidesItselfWhenItsAnchorIsGone) {
    std::vector<InGameFloatingUI*> bound = {Load<ConsumerOrderUI>(), Load<UI_AmountBubble>(),
                                            Load<UI_TrashCanBubble>(), Load<UI_TroubleBubble>()};
    // A separate trouble bubble that is left without Init, to compare with the bound one.
    InGameFloatingUI* unbound = Load<UI_TroubleBubble>();
    ASSERT_NE(unbound, nullptr);
    eng::SceneObject* anchor = MakeTarget("Anchor", {1, 1, 0});
    for (InGameFloatingUI* bubble : bound) {
        ASSERT_NE(bubble, nullptr);
        // The four share one anchor, so destroying it once takes it from each of them.
        bubble->Init(&anchor->GetTransform());
        bubble->GetSceneObject().SetActive(true);  // as their owners show them
    }
    unbound->GetSceneObject().SetActive(true);
    // One frame is enough to tell them apart: the bound bubbles stay active and the unbound one
    // has switched itself off.
    game.H().RunFrames(1);
    for (InGameFloatingUI* bubble : bound)
        EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf()) << bubble->GetSceneObject().Name();
    EXPECT_FALSE(unbound->GetSceneObject().ActiveSelf()) << "never bound to an anchor";

    // The bubbles are not told of the loss; they have to notice it themselves within the two
    // frames that follow.
    anchor->Destroy();
    game.H().RunFrames(2);
    for (InGameFloatingUI* bubble : bound)
        EXPECT_FALSE(bubble->GetSceneObject().ActiveSelf()) << bubble->GetSceneObject().Name();
}

}  // namespace
