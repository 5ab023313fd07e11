// The stage root on a booted game: its pools, the delayed start of the customers, the worker pool and
// the lookups. The stage under test is a small template with two start points and one rack (the first
// customer facility of stage 1), set up after the shipped stage has arrived.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/UpgradeData.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/Systems/UpgradeSystem.h"
#include "Game/World/Consumer.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishCasher.h"
#include "Game/World/InGameStage.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

const char* kStage = R"({
  "name": "StageTest",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "StartWayPointTrList": ["Start0", "Start1", "Start2"], "FacilityList": ["Rack"],
                  "RackComponentList": ["Rack"]}],
  "children": [
    {"name": "Start0", "transform": {"position": [-4, -6, 0]}},
    {"name": "Start1", "transform": {"position": [4, -6, 0]}},
    {"name": "Start2", "transform": {"position": [0, -6, 0]}},
    {"name": "Rack", "transform": {"position": [0, 3, 0]},
     "components": [{"type": "RackComponent", "FacilityTypeIdx": "RedSnapperDisplay"}]}
  ]
})";

using CasherType = IStageWorld::CasherType;

class StageRoot : public testing::Test {
  protected:
    StageRoot() : game(Options()) {}

    static shell_test::Game::Options Options() {
        shell_test::Game::Options options;
        options.editAssets = [](const std::string& root) {
            shell_test::ReplaceFile(root, "StageTest", kStage);
        };
        return options;
    }

    void SetUp() override { ASSERT_TRUE(game.BootToStage()); }

    // The test stage, its rack open or closed in the save, set up and its pools filled.
    InGameStage* NewStage(bool firstFacilityOpen) {
        game.Mode().GetStageData().FindFacilityData(1)->IsOpen = firstFacilityOpen;
        eng::SceneObject* object = eng::Assets::InstantiateNow("StageTest");
        if (!object) return nullptr;
        InGameStage* stage = object->GetComponent<InGameStage>();
        stage->Init();
        game.H().RunFrames(3);  // the pools' instances arrive
        return stage;
    }

    static double Seconds() { return eng::Time::UnscaledTimeSinceStart(); }

    shell_test::Game game;
};

TEST_F(StageRoot, CustomersStartTwoSecondsAfterInitOneAtEachStartPoint) {
    InGameStage* stage = NewStage(true);
    ASSERT_NE(stage, nullptr);
    const double start = Seconds();
    ASSERT_TRUE(game.H().RunUntil([&] { return !stage->activeConsumerObjs.empty(); }, 400));
    EXPECT_NEAR(Seconds() - start, 2.0, 0.1);
    // Stage 1 starts with 2 customers and nothing bought: the first two start points.
    ASSERT_EQ(stage->activeConsumerObjs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const eng::Vec3 at = stage->activeConsumerObjs[i]->GetTransform().Position();
        const eng::Vec3 want = stage->StartWayPointTrList[i]->GetTransform().Position();
        EXPECT_NEAR(at.x, want.x, 0.5f);
        EXPECT_NEAR(at.y, want.y, 0.5f);
    }
    game.H().RunSeconds(3);
    EXPECT_EQ(stage->activeConsumerObjs.size(), 2u);
}

TEST_F(StageRoot, NoCustomersWhileTheFirstCustomerFacilityIsClosed) {
    InGameStage* stage = NewStage(false);
    ASSERT_NE(stage, nullptr);
    game.H().RunSeconds(4);
    EXPECT_TRUE(stage->activeConsumerObjs.empty());
}

// The delayed start waits on the game root, which outlives the stage: a stage gone by then starts nothing.
TEST_F(StageRoot, AStageThatGoesBeforeItsDelayedStartStartsNothing) {
    InGameStage* stage = NewStage(true);
    ASSERT_NE(stage, nullptr);
    game.H().RunSeconds(1.0);
    stage->GetSceneObject().Destroy();
    game.H().RunSeconds(2.0);
    EXPECT_EQ(eng::SceneObject::FindObjectOfType<Consumer>(false), nullptr) << "no customer came out";
    EXPECT_EQ(LoadedStageWorld(), nullptr);
}

TEST_F(StageRoot, ALeavingCustomerIsReplacedAtItsStartPoint) {
    InGameStage* stage = NewStage(false);
    eng::SceneObject* start = stage->StartWayPointTrList[1].Get();
    Consumer* first = nullptr;
    stage->CreateConsumer(1, start, [&](Consumer* c) { first = c; });
    ASSERT_TRUE(game.H().RunUntil([&] { return first != nullptr; }, 30));
    ASSERT_TRUE(first->OnEnd);
    first->GetTransform().SetPosition({9.f, 9.f, 0.f});  // it walked out
    first->OnEnd(true);
    ASSERT_TRUE(game.H().RunUntil([&] { return stage->activeConsumerObjs.size() == 1; }, 30));
    Consumer* next = stage->activeConsumerObjs.front().Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->GetTransform().Position().x, start->GetTransform().Position().x, 0.5f);
}

TEST_F(StageRoot, TheFortyFirstItemArrivesOnlyAfterThePoolHasGrown) {
    InGameStage* stage = NewStage(false);
    int delivered = 0;
    for (int i = 0; i < 41; ++i)
        stage->CreateFish(nullptr, 1, FishComponent::State::Bucket, [&](FishComponent*) { ++delivered; });
    EXPECT_EQ(delivered, 40);
    EXPECT_TRUE(game.H().RunUntil([&] { return delivered == 41; }, 30));
    EXPECT_EQ(stage->activeFishObjs.size(), 41u);

    // A returned item goes back and is handed out again, once.
    FishComponent* item = stage->activeFishObjs.front().Get();
    item->ClearObj();
    EXPECT_EQ(stage->activeFishObjs.size(), 40u);
    EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
    EXPECT_EQ(item->GetTransform().Parent(), &stage->GetTransform());
}

TEST_F(StageRoot, AnItemHandedOutAgainShowsItsNewKindAndAnUnknownKindKeepsTheIcon) {
    InGameStage* stage = NewStage(false);
    FishComponent* item = nullptr;
    auto take = [&](int32_t kind) {
        item = nullptr;
        stage->CreateFish(nullptr, kind, FishComponent::State::None, [&](FishComponent* f) { item = f; });
        return item;
    };
    // One item in play at a time, so the pool hands the same one out again.
    for (const eng::Ref<FishComponent>& f : std::vector(stage->activeFishObjs)) f->ClearObj();
    ASSERT_NE(take(1), nullptr);
    auto iconName = [&] { return item->FishIcon->GetSprite() ? item->FishIcon->GetSprite()->name : ""; };
    EXPECT_EQ(iconName(), "Food_RedSnapper");
    EXPECT_EQ(item->LivingType, 1);
    FishComponent* same = item;
    item->ClearObj();
    for (int i = 0; i < 39; ++i) take(1);  // the other idle ones first
    ASSERT_NE(take(2), nullptr);
    ASSERT_EQ(item, same);
    EXPECT_EQ(iconName(), "Food_Mackerel");
    item->ClearObj();  // the only idle item now
    ASSERT_NE(take(999), nullptr);
    ASSERT_EQ(item, same);
    EXPECT_EQ(item->FishIdx, 999);
    EXPECT_EQ(iconName(), "Food_Mackerel");
}

TEST_F(StageRoot, WorkerPoolHiresTenOfAKindAndFindsWorkersByKind) {
    InGameStage* stage = NewStage(false);
    ASSERT_TRUE(game.H().RunUntil([&] { return stage->activeCashers.size() == 30; }, 60));
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(stage->ActiveCarryCasher(CasherType::CounterCasher), nullptr) << "hire " << i + 1;
        stage->SwitchOnWorker(CasherType::CounterCasher);
    }
    EXPECT_EQ(stage->ActiveCarryCasher(CasherType::CounterCasher), nullptr) << "the eleventh finds none";
    EXPECT_NE(stage->FindCasher(CasherType::CounterCasher, 12345), nullptr) << "any facility";

    stage->SwitchOnWorker(CasherType::CarryCasher);
    EXPECT_EQ(stage->FindCasher(CasherType::CarryCasher, 0), nullptr) << "transport workers are never found";

    stage->SwitchOnFishingWorker(101);
    OtterBase* second = stage->ActiveCarryCasher(CasherType::FishingCasher);
    stage->SwitchOnFishingWorker(101);
    stage->SwitchOnFishingWorker(102);
    EXPECT_EQ(stage->FindCasher(CasherType::FishingCasher, 101), second) << "the last of the room";
    EXPECT_EQ(stage->FindCasher(CasherType::FishingCasher, 103), nullptr);
}

// A bought checkout worker is hired again at the delayed start, even when the worker templates arrive
// after it (here 200 frames, over 3 s, after Init).
TEST_F(StageRoot, BoughtWorkersAreHiredEvenWhenTheirTemplatesArriveAfterTheDelayedStart) {
    game.Mode().GetUpgradeGroupData().StageUpgradeCollectionList.Add(std::make_shared<UpgradeData>(
        9, static_cast<int32_t>(UpgradeSystem::UpgradeType::AddCounterCashierStaff), 1, true));
    game.Mode().GetStageData().FindFacilityData(1)->IsOpen = true;
    InGameStage* stage = eng::Assets::InstantiateNow("StageTest")->GetComponent<InGameStage>();
    eng::Assets::SetLatencyFrames(200);
    stage->Init();
    eng::Assets::SetLatencyFrames(1);
    game.H().RunSeconds(2.5);
    EXPECT_TRUE(stage->activeCashers.empty()) << "still loading at the delayed start";
    ASSERT_TRUE(game.H().RunUntil([&] { return stage->activeCashers.size() == 30; }, 300));
    EXPECT_NE(stage->FindCasher(CasherType::CounterCasher, 0), nullptr);
}

TEST_F(StageRoot, FacilityLookupsByIndex) {
    InGameStage* stage = NewStage(false);
    FacilityComponent* rack = stage->FindFacility(1);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(stage->FindFacility(2), nullptr);
    EXPECT_EQ(stage->GetFacilityConsumeTr(2), nullptr);
    EXPECT_EQ(stage->GetFacilityConsumeTr(1), nullptr) << "the rack has no customer spots";
    EXPECT_EQ(stage->GetStartWayPoint(), stage->StartWayPointTrList.front().Get());
    EXPECT_EQ(LoadedStageWorld(), stage);
}

}  // namespace
