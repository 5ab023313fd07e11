// An effect's own timer and what it stands on: the timed return, its restart at every play, following an
// object, and what happens when that object is destroyed (a stage change) or the system is gone.
#include "EffectFixture.h"

namespace {

using effect_test::EffectFixture;
using eng::Vec3;

using EffectLifetime = EffectFixture;

// Frames of 0.25 s until the effect is back in its pool; -1 when it is not back within `limit`.
int FramesUntilReturned(testing_support::Harness& h, Effect* e, int limit = 12) {
    // Counts from 1 and looks after each frame, so a result of 5 means the effect was still active
    // after the fourth frame and inactive after the fifth.
    for (int frame = 1; frame <= limit; ++frame) {
        // Quarter seconds are exact in binary, so four of them add up to exactly 1.0 and the frame
        // count cannot shift through rounding.
        h.RunFrame(0.25);
        // Looks at the active flag alone, so an effect hidden by someone else would count as
        // returned too; the tests ask IdleCount when that difference matters.
        if (!e->GetSceneObject().ActiveSelf()) return frame;
    }
    return -1;
}

TEST_F(EffectLifetime, TheTimerReturnsTheEffectAtTheStartOfTheFrameAfterItsTimeAndRestartsAtReuse) {
    TextEffectMoney* text = PlayLoaded<TextEffectMoney>();
    ASSERT_NE(text, nullptr);
    text->SetAutoRemove(true, 1.f);
    EXPECT_EQ(FramesUntilReturned(h, text), 5) << "1.0 s is counted after four frames of 0.25 s";
    EXPECT_EQ(effects->IdleCount<TextEffectMoney>(), 1u);
    // The count is already back at 0 while the effect lies in the pool.
    EXPECT_FLOAT_EQ(text->deltaTime, 0.f);

    std::vector<TextEffectMoney*> again;
    // No frame is run before the check below: an idle effect is handed over within the call,
    // unlike a first play, which waits for its asset. SetAutoRemove is not called again either, so
    // the setting outlives the trip through the pool.
    Play<TextEffectMoney>({}, again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], text);
    EXPECT_EQ(FramesUntilReturned(h, text), 5) << "a reused effect counts from 0";
}

TEST_F(EffectLifetime, AnEffectReturnedByHandInMidCountStartsAFullLifetimeWhenPlayedAgain) {
    TextEffectMoney* text = PlayLoaded<TextEffectMoney>();
    ASSERT_NE(text, nullptr);
    text->SetAutoRemove(true, 1.f);
    for (int i = 0; i < 3; ++i) h.RunFrame(0.25);  // 0.75 s counted
    // Takes the way back that does not go through the timer, so the count is cut off at 0.75 s
    // instead of running out.
    effects->ReturnMultiEffect(text);

    std::vector<TextEffectMoney*> again;
    Play<TextEffectMoney>({}, again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(FramesUntilReturned(h, text), 5) << "the old count would send it back after one frame";
}

TEST_F(EffectLifetime, WithoutAutoRemoveAnEffectStaysOutOfItsPool) {
    TextEffectMax* label = PlayLoaded<TextEffectMax>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(FramesUntilReturned(h, label), -1);
    // Its user merely hiding it keeps it out of the pool too.
    label->GetSceneObject().SetActive(false);
    h.RunFrames(3);
    // An effect hidden by its user and one in the pool are both inactive; the idle count tells
    // them apart. Pooling this one would let another play take a label still in use.
    EXPECT_EQ(effects->IdleCount<TextEffectMax>(), 0u);
}

TEST_F(EffectLifetime, AnEffectStandsOnItsFollowedObjectAndGoesBackWhenThatObjectIsDestroyed) {
    eng::SceneObject* customer = eng::SceneObject::Create("Customer");
    customer->GetTransform().SetPosition({4, 1, 0});
    std::vector<MoneyEffect*> coins;
    // Played at the origin but given an object to follow, so the position checked later can come
    // only from the customer.
    effects->MultiPlay<MoneyEffect>(
        {0, 0, 0}, [&](MoneyEffect* e) { coins.push_back(e); }, customer);
    h.RunUntil([&] { return !coins.empty(); }, 30);
    ASSERT_EQ(coins.size(), 1u);
    customer->GetTransform().SetPosition({-2, 3, 0});
    h.RunFrames(1);
    EXPECT_NEAR(coins[0]->GetTransform().Position().x, -2.f, 1e-4f);
    EXPECT_NEAR(coins[0]->GetTransform().Position().y, 3.f, 1e-4f);

    customer->Destroy();  // the stage it stood on goes away
    h.RunFrames(2);
    // The coin is still readable here: the destroyed customer does not take it along, it just goes
    // back to the pool.
    EXPECT_FALSE(Active(coins[0]));
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 1u);
    // The link must be cleared on return, or the next play of this coin would start out tied to a
    // destroyed object.
    EXPECT_FALSE(coins[0]->FollowTrans);
}

TEST_F(EffectLifetime, TheMaxLabelFollowsItsOtterAndIsPooledOnceTheOtterIsDestroyed) {
    eng::SceneObject* otter = eng::SceneObject::Create("ProgressTr");
    otter->GetTransform().SetPosition({1, 1, 0});
    TextEffectMax* label = PlayLoaded<TextEffectMax>();
    ASSERT_NE(label, nullptr);
    // Here the object to follow is given after the play, through Init, where the coin above got it
    // in the play call. Both ways must end in the pool once the object is gone.
    label->Init(otter);
    ASSERT_TRUE(label->MaxText);
    EXPECT_EQ(label->MaxText->GetText(), "MAX");
    otter->GetTransform().SetPosition({3, -2, 0});
    h.RunFrames(1);
    EXPECT_NEAR(label->GetTransform().Position().x, 3.f, 1e-4f);
    EXPECT_NEAR(label->GetTransform().Position().y, -2.f, 1e-4f);

    otter->Destroy();
    h.RunFrames(2);
    EXPECT_FALSE(Active(label));
    ASSERT_EQ(effects->IdleCount<TextEffectMax>(), 1u);
    // The next stage's otter gets the same label.
    std::vector<TextEffectMax*> next;
    Play<TextEffectMax>({}, next);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], label);
}

TEST_F(EffectLifetime, AnEffectWhoseSystemIsGoneNoLongerReturnsItself) {
    TextEffectMoney* text = PlayLoaded<TextEffectMoney>();
    ASSERT_NE(text, nullptr);
    text->SetAutoRemove(true, 0.5f);
    // Destroys the system while the effect lives on in the scene. When its timer ends it must not
    // reach for the destroyed system, so it simply stays active.
    effects.reset();
    h.RunFrames(60);  // its timer runs out with nobody to return to
    EXPECT_TRUE(Active(text));
}

TEST_F(EffectLifetime, TheCoinFliesToItsTargetInHalfASecondAndThenRunsItsEndAction) {
    eng::SceneObject* spot = eng::SceneObject::Create("UnlockSpot");
    spot->GetTransform().SetPosition({4, 2, 0});
    MoneyEffect* coin = PlayLoaded<MoneyEffect>({0, 0, 0});
    ASSERT_NE(coin, nullptr);
    int arrived = 0;
    coin->Init(spot, [&] { ++arrived; });
    // Moved far away so that a flight tracking the spot would be near x = 50 at the halfway check,
    // not 2.
    spot->GetTransform().SetPosition({100, 100, 0});  // the flight goes where the target was at Init
    h.RunFrame(0.25);
    EXPECT_NEAR(coin->GetTransform().Position().x, 2.f, 0.05f) << "linear: halfway at 0.25 s";
    EXPECT_EQ(arrived, 0);
    h.RunFrame(0.25);
    // Two frames make up the full 0.5 s; the third leaves room for the end action and shows that
    // it does not run twice.
    h.RunFrame(0.25);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(coin->GetTransform().Position().x, 4.f, 1e-3f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 2.f, 1e-3f);
}

TEST_F(EffectLifetime, ACoinReturnedInMidFlightNeitherKeepsFlyingNorRunsItsOldEndAction) {
    eng::SceneObject* spot = eng::SceneObject::Create("UnlockSpot");
    spot->GetTransform().SetPosition({4, 0, 0});
    MoneyEffect* coin = PlayLoaded<MoneyEffect>();
    ASSERT_NE(coin, nullptr);
    int oldArrivals = 0;
    coin->Init(spot, [&] { ++oldArrivals; });
    h.RunFrame(0.1);
    // Returned at 0.1 s of a 0.5 s flight, so both the movement and its end action are still
    // outstanding.
    effects->ReturnMultiEffect(coin);

    std::vector<MoneyEffect*> again;
    Play<MoneyEffect>({-5, 0, 0}, again);
    ASSERT_EQ(again.size(), 1u);
    // Twice the length of a flight. A leftover one would have pulled the coin from -5 to 4 and run
    // the old action by then. The second play gets no Init, so the coin has to stand still.
    h.RunSeconds(1.0);
    EXPECT_EQ(oldArrivals, 0);
    EXPECT_NEAR(coin->GetTransform().Position().x, -5.f, 1e-4f);
}

TEST_F(EffectLifetime, TheMoneyTextShowsTheShortMoneyText) {
    TextEffectMoney* text = PlayLoaded<TextEffectMoney>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->MoneyText);
    // Each letter stands for another factor of 1000, with at most two decimals: 12345 is 12.345
    // thousands and shows 12.34, not 12.35. Zero decimals are dropped, so 1000 shows "1a", and
    // values below 1000 get no letter.
    const struct {
        long long value;
        const char* shown;
    } cases[] = {{12345, "12.34a"}, {7, "7"}, {1000, "1a"}, {1234567, "1.23b"}};
    for (const auto& c : cases) {
        text->SetText(eng::BigInteger(c.value));
        EXPECT_EQ(text->MoneyText->GetText(), c.shown) << c.value;
    }
}

}  // namespace
