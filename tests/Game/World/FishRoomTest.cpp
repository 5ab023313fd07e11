// Fish rooms: catching at the fishing spot, the bucket's hand-over, the fishing worker's naps and the
// bucket built again after a stage load.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Game/World/FishCasher.h"
#include "Game/World/FishRackWorldKit.h"
#include "engine/core/Time.h"

namespace {

using fishrack_test::FishRackWorld;
using fishrack_test::kBucketCapacity;
using State = OtterBase::OtterState;

using FishRoom = FishRackWorld;

constexpr int32_t kFishingSpeedUpFor101 = 8;  // upgrade row of stage 1: FishCasherSpeedUp 20 % at room 101

TEST_F(FishRoom, SpeedUpForThisRoomShortensTheCatch) {
    EXPECT_FLOAT_EQ(at.spot->FisgingTime, 3.f) << "default_fishing_time 300 is 3 s";
    game.Mode().GetUpgradeGroupData().FindUpgradeData(kFishingSpeedUpFor101)->UpgradeGet();
    EXPECT_FLOAT_EQ(at.spot->FisgingTime, 2.4f) << "20 % off";

    OtterBase* player = NewPlayer(At(at.spot));
    ASSERT_TRUE(game.H().RunUntil([&] { return player->IsFishing(); }, 10));
    game.H().RunSeconds(2.3);
    EXPECT_EQ(RoomCount(), 0);
    game.H().RunSeconds(0.15);
    EXPECT_EQ(RoomCount(), 1) << "caught after 2.4 s";
    EXPECT_EQ(at.bucket->GetFishCount(), 1);
}

// The player fishes only standing on the spot with empty hands; walking starts the catch over.
TEST_F(FishRoom, PlayerFishesOnlyStandingWithEmptyHands) {
    OtterBase* player = NewPlayer(At(at.spot));
    const auto item = Give(player, {fishrack_test::kMackerel});
    game.H().RunSeconds(4.0);
    EXPECT_FALSE(player->IsFishing()) << "an otter with something in its hands does not fish";
    EXPECT_EQ(RoomCount(), 0);

    player->RemoveFish(item[0].Get());
    item[0]->ClearObj();
    player->CarryStart(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return player->IsFishing(); }, 10));
    game.H().RunSeconds(2.0);
    player->PlayAnimation(State::Move);  // a step of the joystick
    game.H().RunFrames(1);
    EXPECT_EQ(player->CurMoneyTime, 0.f);
    player->PlayAnimation(State::Idle);
    game.H().RunSeconds(2.0);
    EXPECT_EQ(RoomCount(), 0) << "the 2 s before the step do not count";
    game.H().RunSeconds(1.2);
    EXPECT_EQ(RoomCount(), 1);
}

// A full bucket stops all fishing in the room and puts its worker to sleep; the first fish taken out
// wakes the worker, and fishing goes on up to the capacity again.
TEST_F(FishRoom, FullBucketPutsTheWorkerToSleepAndTheFirstFishTakenWakesIt) {
    FillBucket(kBucketCapacity - 1);
    auto* worker = NewOtter<FishCasher>("CarryCasher", OtterBase::OtterType::CarryCasher, At(at.spot));
    worker->CasherType = IStageWorld::CasherType::FishingCasher;
    worker->Set(fishrack_test::kRoom);
    EXPECT_EQ(worker->CurState, State::Sleep) << "bound, waiting for its start";
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsFishing(); }, 120)) << "at the spot 1 s after Set";
    EXPECT_TRUE(worker->isFishing);

    ASSERT_TRUE(game.H().RunUntil([&] { return RoomCount() == kBucketCapacity; }, 200));
    EXPECT_EQ(worker->CurState, State::Sleep);
    EXPECT_FALSE(worker->isFishing);
    game.H().RunSeconds(1.0);
    EXPECT_EQ(worker->CurAnimName, "napstart");
    EXPECT_EQ(worker->GetSceneObject().GetComponent<eng::anim::RigAnimation>()->AnimationName(), "napidle");
    OtterBase* player = NewPlayer(At(at.spot));
    game.H().RunSeconds(4.0);
    EXPECT_EQ(RoomCount(), kBucketCapacity) << "nobody fishes at a full room, the player neither";
    EXPECT_EQ(at.spot->PendingFish(), 0);
    Place(player, kAway);

    OtterBase* carrier = NewCarrier(At(at.bucket));
    ASSERT_TRUE(game.H().RunUntil([&] { return Carried(carrier) == 1; }, 30));
    EXPECT_EQ(RoomCount(), kBucketCapacity - 1);
    EXPECT_TRUE(worker->isFishing) << "woken by the first fish taken";
    Place(carrier, kAway);
    ASSERT_TRUE(game.H().RunUntil([&] { return worker->IsFishing(); }, 10));
    game.H().RunSeconds(3.1);
    EXPECT_EQ(RoomCount(), kBucketCapacity);
    EXPECT_EQ(worker->CurState, State::Sleep);
}

// Fish asked of an empty item pool arrive later: until they do they count toward the capacity, or two
// otters finishing together would overfill the bucket.
TEST_F(FishRoom, AnEmptyItemPoolDoesNotLetTheRoomOverfill) {
    FillBucket(kBucketCapacity - 1);
    while (game.Stage()->FishPool.IdleCount() > 0)
        game.Stage()->CreateFish(&at.room->GetSceneObject(), fishrack_test::kMackerel,
                                 FishComponent::State::None);
    OtterBase* one = NewPlayer(At(at.spot));
    OtterBase* two = NewCarrier(At(at.spot));
    ASSERT_TRUE(game.H().RunUntil([&] { return one->IsFishing() && two->IsFishing(); }, 10));
    ASSERT_EQ(one->CurMoneyTime, two->CurMoneyTime) << "both finish in the same frame";
    ASSERT_TRUE(game.H().RunUntil([&] { return at.spot->PendingFish() > 0; }, 200));
    EXPECT_EQ(at.spot->PendingFish(), 1);
    ASSERT_TRUE(game.H().RunUntil([&] { return at.spot->PendingFish() == 0; }, 30)) << "the pool has grown";
    game.H().RunSeconds(1.0);
    EXPECT_EQ(RoomCount(), kBucketCapacity);
    EXPECT_EQ(at.bucket->GetFishCount(), kBucketCapacity);
}

// One fish leaves the bucket per 0.2 s of a timer that every otter in the area adds its frame time to;
// a fish already in the stack is not stacked again.
struct HandOverCase {
    int otters;
    size_t minTaken, maxTaken;  // in the first second in the area
    friend void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.otters << " otter(s)"; }
};
class BucketHandOver : public FishRackWorld, public testing::WithParamInterface<HandOverCase> {};

TEST_P(BucketHandOver, OneTimerSharedByTheOttersInTheArea) {
    FillBucket(12);
    at.bucket->AddFishQueue(at.bucket->FishStackComponent.back().Get());
    ASSERT_EQ(at.bucket->GetFishCount(), 12);
    ASSERT_EQ(RoomCount(), 12);

    std::vector<OtterBase*> otters;
    for (int i = 0; i < GetParam().otters; ++i) {
        otters.push_back(NewCarrier(At(at.bucket)));
        otters.back()->StartCarryCount = 20;
    }
    ASSERT_TRUE(game.H().RunUntil([&] { return at.bucket->TargetOtterList.size() == otters.size(); }, 10));
    game.H().RunSeconds(1.0);
    size_t taken = 0;
    for (OtterBase* o : otters) taken += Carried(o);
    EXPECT_GE(taken, GetParam().minTaken);
    EXPECT_LE(taken, GetParam().maxTaken);
    EXPECT_EQ(at.bucket->GetFishCount(), 12 - static_cast<int>(taken));
    EXPECT_EQ(RoomCount(), at.bucket->GetFishCount());
}

INSTANTIATE_TEST_SUITE_P(FishRoom, BucketHandOver,
                         testing::Values(HandOverCase{1, 4, 5}, HandOverCase{2, 9, 10}),
                         [](const testing::TestParamInfo<HandOverCase>& info) {
                             return std::to_string(info.param.otters) + "Otters";
                         });

// The bucket's count is saved with the room's record: the next start builds the fish again.
TEST(FishRoomReload, BucketShowsItsSavedFishAgainAfterTheStageLoads) {
    std::vector<uint8_t> saved;
    {
        shell_test::Game game(fishrack_test::Options());
        ASSERT_TRUE(game.BootToStage());
        const auto record = game.Mode().GetStageData().FindFacilityData(fishrack_test::kRoom);
        record->IsOpen = true;
        record->CapacityCountProperty.SetValue(3);
        game.GoToBackground();
        saved = game.SaveBytes();
    }
    shell_test::Game game(fishrack_test::Options(saved));
    ASSERT_TRUE(game.BootToStage());
    fishrack_test::Layout at;
    ASSERT_TRUE(at.Find(*game.Stage()));
    const double loaded = eng::Time::TimeSinceStart();
    ASSERT_TRUE(game.H().RunUntil([&] { return at.bucket->CountUI.Get() != nullptr; }, 30));
    EXPECT_EQ(at.bucket->CountUI.Get()->TextCount->GetText(), "3/5") << "from the start";
    EXPECT_EQ(at.bucket->GetFishCount(), 0);

    ASSERT_TRUE(game.H().RunUntil([&] { return at.bucket->GetFishCount() == 3; }, 90));
    EXPECT_NEAR(eng::Time::TimeSinceStart() - loaded, 1.0, 0.05);
    const float bucketY = at.bucket->GetTransform().Position().y;
    for (int i = 0; i < 3; ++i) {
        FishComponent* fish = at.bucket->FishStackComponent[static_cast<size_t>(i)].Get();
        EXPECT_NEAR(fish->GetTransform().Position().y - bucketY, 0.15f * static_cast<float>(i + 1), 1e-4f);
        EXPECT_EQ(fish->GetFishIdx(), fishrack_test::kSnapper);
    }
    EXPECT_EQ(
        game.Mode().GetStageData().FindFacilityData(fishrack_test::kRoom)->CapacityCountProperty.Value(), 3)
        << "the record already counted them";
    EXPECT_EQ(at.bucket->CountUI.Get()->TextCount->GetText(), "3/5");
}

}  // namespace
