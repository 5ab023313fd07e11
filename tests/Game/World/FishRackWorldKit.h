#pragma once
// A booted game whose stage 1 holds a small layout: the red snapper fish room (fishing spot, bucket and
// the worker's post), a red snapper rack with eight slots, a mackerel rack with only two, and the trash
// can, far enough apart that no two areas touch. The tables are changed so that the numbers are easy to
// follow: a catch takes 3 s ("default_fishing_time" 300), the bucket holds 5 and the red snapper rack 4.
// Otters are stand-ins with a moving body on the "Player" or "CarryCasher" layer, moved by placing them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "Game/World/TrashCanComponent.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fishrack_test {

// References are paths from the stage root, so renaming an object means changing each path through
// it. The order in RackComponentList matters too, because Layout::Find tells the racks apart by
// it. The areas are 1.5 wide and at least 5 apart: the bucket's spans x 4.25 to 5.75, the fishing
// spot's -0.75 to 0.75.
inline const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "FacilityList": ["Room", "RackSnapper", "RackMackerel"], "FishRoomList": ["Room"],
                  "RackComponentList": ["RackSnapper", "RackMackerel"], "TrashCanComponent": "Trash"}],
  "children": [
    {"name": "Room", "components": [
       {"type": "FishRoomComponent", "FacilityTypeIdx": "RedSnapperFishing", "RigidCol": "Room/Body",
        "CushionComponent": "Room/Cushion", "BucketComponent": "Room/Bucket", "BucketCarryCasherTr": "Room/Pickup"}],
     "children": [
       {"name": "Body", "transform": {"position": [0, 4, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Cushion", "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "FishCushionComponent", "BucketComponent": "Room/Bucket", "FishCasherTr": "Room/Cushion/Post"}],
        "children": [{"name": "Post"}]},
       {"name": "Bucket", "transform": {"position": [5, 0, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "BucketComponent", "AmountUITr": "Room/Bucket/Label"}],
        "children": [{"name": "Label", "transform": {"position": [0, 0.5, 0]}}]},
       {"name": "Pickup", "transform": {"position": [5, -1, 0]}}]},
    {"name": "RackSnapper", "transform": {"position": [20, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "RackComponent", "FacilityTypeIdx": "RedSnapperDisplay", "FishTypeIdx": "RedSnapper",
        "RigidCol": "RackSnapper/Body", "AmountUITr": "RackSnapper",
        "FishTrList": ["RackSnapper/S0", "RackSnapper/S1", "RackSnapper/S2", "RackSnapper/S3",
                       "RackSnapper/S4", "RackSnapper/S5", "RackSnapper/S6", "RackSnapper/S7"]}],
     "children": [
       {"name": "Body", "transform": {"position": [0, 4, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "S0", "transform": {"position": [-0.6, 0.3, 0]}}, {"name": "S1", "transform": {"position": [-0.2, 0.3, 0]}},
       {"name": "S2", "transform": {"position": [0.2, 0.3, 0]}}, {"name": "S3", "transform": {"position": [0.6, 0.3, 0]}},
       {"name": "S4", "transform": {"position": [-0.6, 0.6, 0]}}, {"name": "S5", "transform": {"position": [-0.2, 0.6, 0]}},
       {"name": "S6", "transform": {"position": [0.2, 0.6, 0]}}, {"name": "S7", "transform": {"position": [0.6, 0.6, 0]}}]},
    {"name": "RackMackerel", "transform": {"position": [30, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "RackComponent", "FacilityTypeIdx": "MackerelDisplay", "FishTypeIdx": "Mackerel",
        "RigidCol": "RackMackerel/Body", "FishTrList": ["RackMackerel/S0", "RackMackerel/S1"]}],
     "children": [
       {"name": "Body", "transform": {"position": [0, 4, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "S0", "transform": {"position": [-0.3, 0.3, 0]}}, {"name": "S1", "transform": {"position": [0.3, 0.3, 0]}}]},
    {"name": "Trash", "transform": {"position": [40, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "TrashCanComponent", "FishTr": "Trash/In", "ConsumerTr": "Trash/Stand"}],
     "children": [{"name": "In", "transform": {"position": [0, 0.4, 0]}}, {"name": "Stand", "transform": {"position": [0, -1, 0]}}]}
  ]
})";

inline constexpr int32_t kRoom = 101;          // RedSnapperFishing
inline constexpr int32_t kSnapperRack = 1;     // RedSnapperDisplay
inline constexpr int32_t kMackerelRack = 2;    // MackerelDisplay
// Item kinds are numbered apart from the facilities above. kSnapper and kSnapperRack are both 1,
// so a mix-up compiles and can go unnoticed.
inline constexpr int32_t kSnapper = 1;         // FoodType::RedSnapper
inline constexpr int32_t kMackerel = 2;        // FoodType::Mackerel
// Options writes this and kRackCapacity into the table, so expectations and game change together.
inline constexpr int32_t kBucketCapacity = 5;  // start_capacity of the room, here
inline constexpr int32_t kRackCapacity = 4;    // start_capacity of the red snapper rack, here

inline void EditTable(const std::string& root, const std::string& table,
                      const std::function<void(nlohmann::json& row)>& edit) {
    const std::string path = root + "/Tables/" + table + ".json";
    // The input stream is a temporary, closed at the end of this statement, before the same path
    // is opened for writing below. A file that is absent or not valid JSON makes parse throw.
    nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
    // Rows are passed by reference, so an edit lands in `data`. Looking up a key that a row lacks
    // adds it as null, and an edit that matches no row leaves the values as they were without an
    // error.
    for (nlohmann::json& row : data["mDataList"]) edit(row);
    std::ofstream(path) << data.dump(1);
}

// Without `save` the game gets no saved bytes. A reload test passes the bytes of an earlier game,
// and the same asset edits then apply to both runs.
inline shell_test::Game::Options Options(std::optional<std::vector<uint8_t>> save = std::nullopt) {
    shell_test::Game::Options options;
    options.save = std::move(save);
    // Captures nothing, so the callback stays valid after this function has returned.
    options.editAssets = [](const std::string& root) {
        shell_test::ReplaceFile(root, "InGame1_1", kStage);
        EditTable(root, "Define", [](nlohmann::json& row) {
            // The value is in hundredths of a second: 300 is 3 s, and a 20 % speed-up makes it 2.4
            // s.
            if (row["index"] == "default_fishing_time") row["value"] = 300;
        });
        EditTable(root, "FacilityInfo", [](nlohmann::json& row) {
            if (row["facilityidx"] == kRoom) row["start_capacity"] = kBucketCapacity;
            // The mackerel rack has no line here and keeps the start_capacity of its table row;
            // only its two slots are small.
            if (row["facilityidx"] == kSnapperRack) row["start_capacity"] = kRackCapacity;
        });
    };
    return options;
}

// The stage's components, found once the stage has loaded.
struct Layout {
    // Plain pointers that own nothing: they hold only while the stage they were found in is
    // loaded.
    FishRoomComponent* room = nullptr;
    FishCushionComponent* spot = nullptr;
    BucketComponent* bucket = nullptr;
    RackComponent* snapperRack = nullptr;
    RackComponent* mackerelRack = nullptr;
    TrashCanComponent* trash = nullptr;

    bool Find(InGameStage& stage) {
        room = stage.FishRoomList.empty() ? nullptr : stage.FishRoomList[0].Get();
        // Spot and bucket are reached through the room, so a stage without a room leaves all three
        // null and Find returns false.
        spot = room ? room->GetCushionComponent() : nullptr;
        bucket = room ? room->GetBucketComponent() : nullptr;
        // Racks are known by position, snapper first. Any count other than two leaves both null,
        // so a changed template fails in SetUp and not later in a test.
        snapperRack = stage.RackComponentList.size() == 2 ? stage.RackComponentList[0].Get() : nullptr;
        mackerelRack = stage.RackComponentList.size() == 2 ? stage.RackComponentList[1].Get() : nullptr;
        trash = stage.GetTrashCanComponent();
        return room && spot && bucket && snapperRack && mackerelRack && trash;
    }
};

class FishRackWorld : public testing::Test {
  protected:
    FishRackWorld() : game(Options()) {}

    // Booting happens here and not in the constructor because ASSERT_ macros need a function
    // returning void. A fatal failure here also skips the test body, so tests can use `at` without
    // null checks.
    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        ASSERT_TRUE(at.Find(*game.Stage()));
        // The scene's own player stands aside: the tests bring their otters.
        if (OtterBase* scenePlayer = game.Tycoon()->GetPlayer())
            scenePlayer->GetTransform().SetPosition(kAway);
        // Every facility opens as its unlock spot would have it; Init sets it up again, open.
        for (FacilityComponent* f :
             std::initializer_list<FacilityComponent*>{at.room, at.snapperRack, at.mackerelRack}) {
            // Must come before Init, which sets the facility up according to this flag.
            f->GetFacilityData()->IsOpen = true;
            f->Init();
        }
        // The labels arrive some time after Init, and tests read their text directly. The mackerel
        // rack has no AmountUITr in kStage, so it is not waited for.
        ASSERT_TRUE(game.H().RunUntil(
            [&] { return at.bucket->CountUI.Get() && at.snapperRack->AmountUI.Get(); }, 60));
    }

    // An otter stand-in on `layer`, set up by the game (its tunables, ring and MAX label), at `where`.
    template <class T = OtterBase>
    T* NewOtter(const char* layer, OtterBase::OtterType type, eng::Vec3 where) {
        eng::SceneObject* object = eng::SceneObject::Create(std::string(layer) + "StandIn");
        object->SetLayer(eng::Layers::NameToLayer(layer));
        object->GetTransform().SetPosition(where);
        object->AddComponent<eng::anim::RigAnimation>()->SetRig(
            eng::Assets::LoadNow<eng::anim::Rig>("Art/rigs/Otter"));
        object->AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        // With radius 0.3 against an area reaching 0.75 from its centre, an otter moved sideways
        // loses contact beyond 1.05.
        object->AddComponent<eng::physics::CircleCollider2D>(0.3f, eng::Vec2{}, true);
        T* otter = object->AddComponent<T>();
        // The type has to be known before Init runs, since Init sets the otter up.
        otter->CurUnitType = type;
        otter->Init();
        return otter;
    }
    // By default the otter starts clear of all areas, so a test can fill its hands before Place
    // brings it into one.
    OtterBase* NewPlayer(eng::Vec3 where = kAway) {
        return NewOtter("Player", OtterBase::OtterType::Player, where);
    }
    OtterBase* NewCarrier(eng::Vec3 where = kAway) {
        return NewOtter("CarryCasher", OtterBase::OtterType::CarryCasher, where);
    }

    // Items of these kinds from the stage's pool, put into the otter's hands one by one.
    std::vector<eng::Ref<FishComponent>> Give(OtterBase* otter, std::initializer_list<int32_t> kinds) {
        // Shared with the callbacks, because an item that the pool cannot deliver at once arrives
        // after this function has returned and must still find the list.
        auto given = std::make_shared<std::vector<eng::Ref<FishComponent>>>();
        // Becomes null if the otter is destroyed first, so a late delivery does not touch it.
        const eng::Ref<OtterBase> who(otter);
        for (int32_t kind : kinds)
            game.Stage()->CreateFish(&otter->GetSceneObject(), kind, FishComponent::State::None,
                                     [given, who](FishComponent* f) {
                                         if (who) who->AddFish(f);
                                         given->emplace_back(f);
                                     });
        // Holds while the pool has enough idle items. Otherwise the returned copy lacks the late
        // ones, though the otter still gets them.
        EXPECT_EQ(given->size(), kinds.size()) << "the item pool delivers at once";
        return *given;
    }
    // `count` fish put straight into the bucket, as fishing would.
    void FillBucket(int count) {
        // Nothing here checks the capacity: FillBucket(12) puts 12 fish in a bucket meant for 5.
        // AddFishQueue raises the room's count as well, so RoomCount follows.
        const eng::Ref<BucketComponent> bucket(at.bucket);
        for (int i = 0; i < count; ++i)
            game.Stage()->CreateFish(&at.bucket->GetSceneObject(), kSnapper, FishComponent::State::Bucket,
                                     [bucket](FishComponent* f) {
                                         if (bucket) bucket->AddFishQueue(f);
                                     });
    }

    static void Place(OtterBase* otter, eng::Vec3 where) { otter->GetTransform().SetPosition(where); }
    static eng::Vec3 At(const eng::Component* c) { return c->GetTransform().Position(); }
    // The count in the room's saved record, which can differ from the fish actually shown: just
    // after a reload it is 3 while the bucket's GetFishCount is still 0.
    int32_t RoomCount() const { return at.room->GetFacilityData()->CapacityCountProperty.Value(); }
    int32_t Stored(const RackComponent* rack) const {
        return rack->GetFacilityData()->CapacityCountProperty.Value();
    }
    // Runs until the contacts of the placements made so far have been delivered.
    void Settle() { game.H().RunFrames(3); }
    static size_t Carried(const OtterBase* otter) { return otter->GetFishComponentList().size(); }

    // More than 49 units from the nearest area, so an otter here touches none of them.
    static constexpr eng::Vec3 kAway{-50.f, -50.f, 0.f};
    shell_test::Game game;
    // Filled by SetUp from the stage that `game` holds; all null before that.
    Layout at;
};

}  // namespace fishrack_test
