// Transport workers' naps: after carry_sleep_time (8 s here) with empty hands they walk to the stage's nap
// spot, post a Nap notice and sleep until the player's otter walks up to them; the nap cuts a job short,
// even mid-walk; and what a worker was waiting for ends with its stage.
#include <gtest/gtest.h>

#include "Game/World/CarryWorldKit.h"
#include "engine/anim/rig/RigAnimation.h"

namespace {

using carry_test::CarryWorld;
using State = OtterBase::OtterState;
using namespace carry_test;

constexpr int32_t kNapAfter = 8;

class CarryNap : public CarryWorld {
  protected:
    CarryNap() : CarryWorld(WorldOptions{kNapAfter}) {}

    std::string_view Animation(const OtterBase* worker) {
        return worker->GetSceneObject().GetComponent<eng::anim::RigAnimation>()->AnimationName();
    }
    // The player's otter walks up to the worker (its body enters the worker's area).
    void WalkUpTo(const OtterBase* worker) {
        const eng::Vec2 at = At(worker);
        player->GetTransform().SetPosition({at.x + 0.3f, at.y, 0.f});
        game.H().RunFrames(3);
    }
    void StepAway() {
        player->GetTransform().SetPosition(kPlayerAway);
        game.H().RunFrames(3);
    }
};

TEST_F(CarryNap, NapsAfterItsTimeAndWakesWhenThePlayerComes) {
    CarryCasher* worker = Hire();
    game.H().RunSeconds(kNapAfter - 0.1);
    EXPECT_NE(worker->CurState, State::Sleep);
    EXPECT_EQ(Logged("FoundTarget: -1"), 3) << "nothing to do: tries at 1, 4 and 7 s";

    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Sleep; }, 300));
    EXPECT_TRUE(IsAt(worker, kNapSpot));
    EXPECT_EQ(NapNotices(worker), 1);
    EXPECT_EQ(Animation(worker), "napstart");
    game.H().RunSeconds(1.0);
    EXPECT_EQ(Animation(worker), "napidle") << "napstart, then napidle in a loop";
    const int triesBefore = Logged("[CarryCasher] StartWork called.");
    game.H().RunSeconds(3.5);
    EXPECT_EQ(Logged("[CarryCasher] StartWork called."), triesBefore) << "no retries while asleep";

    WalkUpTo(worker);
    EXPECT_TRUE(worker->IsSleepStart);
    EXPECT_EQ(Animation(worker), "napend");
    EXPECT_EQ(NapNotices(worker), 0);
    StepAway();
    WalkUpTo(worker);  // a second contact during the wake-up does nothing
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Idle; }, 120));
    EXPECT_EQ(Logged("[CarryCasher] napend - 깨어나는 중!"), 1);
    EXPECT_EQ(Animation(worker), "idle");
    EXPECT_EQ(Logged("[CarryCasher] napend 끝, StartWork 호출"), 0);
    game.H().RunSeconds(0.55);
    EXPECT_EQ(Logged("[CarryCasher] napend 끝, StartWork 호출"), 1) << "half a second after the wake-up";
    EXPECT_FALSE(worker->IsSleepStart);
    EXPECT_EQ(Logged("[CarryCasher] StartWork called."), triesBefore + 1);
    EXPECT_NE(worker->CurState, State::Sleep);
}

// Left asleep, it begins its nap again in place: a second notice, "napstart" again; waking removes one.
TEST_F(CarryNap, ALongNapPostsAnotherNotice) {
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->CurState == State::Sleep; }, 60 * 12));
    game.H().RunSeconds(2.0);
    ASSERT_EQ(Animation(worker), "napidle");
    ASSERT_TRUE(game.H().RunUntil([&] { return NapNotices(worker) == 2; }, 60 * 9));
    EXPECT_EQ(Animation(worker), "napstart");
    EXPECT_TRUE(IsAt(worker, kNapSpot));
    WalkUpTo(worker);
    EXPECT_EQ(NapNotices(worker), 1);
}

// The nap comes while the worker walks, empty-handed, to a bucket: the walk goes to the nap spot instead
// and ends in the nap; the job is dropped and the bucket keeps its fish.
TEST_F(CarryNap, ANapDuringAWalkReplacesItsArrival) {
    CarryCasher* worker = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return Logged("FoundTarget: -1") == 2; }, 60 * 5));  // at 4 s
    FillBucket(snapperRoom, kSnapper, 5);
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsMove(); }, 60 * 4));  // the job at 7 s
    worker->CasherMoveSpeed = 1.f;  // still on its way when the nap comes at 8 s
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->sleepdeltime < 0.5f; }, 120)) << "the nap began";
    EXPECT_GT(eng::Vec2::Distance(At(worker), kSnapperPickup), 1.f) << "before reaching the bucket";
    EXPECT_TRUE(worker->WorkActionQueue.empty());

    ASSERT_TRUE(game.H().RunUntil([&] { return !worker->IsWalking(); }, 60 * 8));
    EXPECT_TRUE(IsAt(worker, kNapSpot));
    EXPECT_EQ(worker->CurState, State::Sleep) << "asleep on arrival";
    EXPECT_EQ(NapNotices(worker), 1);
    EXPECT_EQ(Stored(snapperRoom), 5);
    game.H().RunSeconds(4.0);
    EXPECT_EQ(worker->CurState, State::Sleep) << "no step of the dropped job wakes it";
    EXPECT_EQ(Carried(worker), 0u);
}

// The move to the next stage destroys the workers. What they were waiting for (a first job 1 s after the
// set-up, a nap) ends with them, and the notice of a napping worker no longer points at anything.
TEST_F(CarryNap, NothingOfAWorkerOutlivesItsStage) {
    CarryCasher* sleeper = Hire();
    ASSERT_TRUE(game.H().RunUntil([&] { return sleeper->CurState == State::Sleep; }, 60 * 12));
    const eng::Ref<CarryCasher> napping(sleeper);
    const eng::Ref<CarryCasher> starting(Hire());  // its first job is due 1 s from now
    ASSERT_EQ(NapNotices(sleeper), 1);
    std::shared_ptr<NoticeData> notice;
    for (const auto& n : game.Mode().GetNoticeCollections().Items())
        if (n && n->NotiIdx == kNapNotice) notice = n;
    ASSERT_TRUE(notice);

    InGameTycoon* oldMode = game.Tycoon();
    game.Root()->InGameSystem().NextGameStage(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return game.Tycoon() && game.Tycoon() != oldMode; }, 600));
    const int logged = Logged("[CarryCasher]");
    game.H().RunSeconds(kNapAfter + 2.0);
    EXPECT_FALSE(napping);
    EXPECT_FALSE(starting);
    EXPECT_EQ(Logged("[CarryCasher]"), logged) << "nothing ran for a worker of the old stage";
    EXPECT_EQ(notice->Target.Get(), nullptr) << "the notice's target is a weak handle";
}

}  // namespace
