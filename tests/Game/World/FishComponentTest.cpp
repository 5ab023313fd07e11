// The item's hand-over flight: it lands on its holder after the flight's time, then rides along; the end
// callback fires once, and a use armed from inside it is kept.
#include <gtest/gtest.h>

#include "Game/RegisterGameComponents.h"
#include "Game/World/FishComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

namespace {

// Needs no booted game: the harness runs the frames, and the component types are registered before
// the item is created. The holder stands away from the origin so that a landing visibly moves the
// item.
class ItemFlight : public testing::Test {
  protected:
    ItemFlight() {
        RegisterGameComponents();
        item = eng::SceneObject::Create("Item")->AddComponent<FishComponent>();
        holder = eng::SceneObject::Create("Holder");
        holder->GetTransform().SetPosition({4.f, 2.f, 0.f});
    }
    testing_support::Harness h;
    FishComponent* item = nullptr;
    eng::SceneObject* holder = nullptr;
};

TEST_F(ItemFlight, LandsAfterItsTimeAtItsHeightThenRidesAlong) {
    int landed = 0;
    const double start = eng::Time::UnscaledTimeSinceStart();
    item->FishInBucketAction(
        holder, [&](FishComponent* f) { landed += f == item; }, 1.f, 0.45f);
    h.RunSeconds(0.5);
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(item->IsTracking);
    // The straight line from the origin to the landing point (4, 2.45) is at about y 1.2 half way,
    // so being above 2.45 proves an arc.
    EXPECT_GT(item->GetTransform().Position().y, 2.45f) << "half way it is in the air, above the line";
    ASSERT_TRUE(h.RunUntil([&] { return landed == 1; }, 60));
    EXPECT_NEAR(eng::Time::UnscaledTimeSinceStart() - start, 1.0, 0.05);
    EXPECT_EQ(item->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_NEAR(item->GetTransform().Position().x, 4.f, 1e-4f);
    EXPECT_NEAR(item->GetTransform().Position().y, 2.45f, 1e-4f);

    holder->GetTransform().SetPosition({-3.f, 7.f, 0.f});
    h.RunFrames(1);
    // The 0.45 height is kept as an offset from the holder: 7 + 0.45 = 7.45.
    EXPECT_NEAR(item->GetTransform().Position().x, -3.f, 1e-4f);
    EXPECT_NEAR(item->GetTransform().Position().y, 7.45f, 1e-4f);
    EXPECT_EQ(landed, 1);
}

TEST_F(ItemFlight, ANewFlightReplacesTheOneUnderWayAndTimeZeroLandsAtOnce) {
    eng::SceneObject* other = eng::SceneObject::Create("Other");
    int first = 0, second = 0;
    item->FishInBucketAction(
        holder, [&](FishComponent*) { ++first; }, 0.5f, 0.f);
    h.RunFrames(3);
    item->FishInBucketAction(
        other, [&](FishComponent*) { ++second; }, 0.f, 0.3f);
    // Checked before any frame runs: a flight of time 0 calls its end callback inside the call
    // itself.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(item->GetTransform().Parent(), &other->GetTransform());
    // Longer than the first flight's 0.5 s, so if it were still running it would land now, raising
    // its count and taking the item back to the first holder.
    h.RunSeconds(1);
    EXPECT_EQ(first, 0) << "the replaced flight never lands";
    EXPECT_EQ(item->GetTransform().Parent(), &other->GetTransform());
}

TEST_F(ItemFlight, ClearObjFiresTheEndOnceAndKeepsAUseArmedInsideIt) {
    int ends = 0;
    item->FishInBucketAction(holder, {}, 0.f, 0.f);
    item->OnEnd = [&](bool value) {
        ++ends;
        EXPECT_TRUE(value);
        // Replaces the callback while it is running, so ClearObj has to detach it before the call;
        // clearing it afterwards would wipe the new one.
        item->OnEnd = [&](bool) { ends += 10; };  // the pool handed it straight out again
    };
    item->ClearObj();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(item->IsTracking);
    EXPECT_FALSE(item->Target);
    ASSERT_TRUE(item->OnEnd) << "the new use's end callback survives";
    item->ClearObj();
    // The second call fires the inner callback, 1 + 10 = 11; the third finds none armed and adds
    // nothing.
    EXPECT_EQ(ends, 11);
    item->ClearObj();
    EXPECT_EQ(ends, 11);
}

}  // namespace
