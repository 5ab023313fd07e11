/*
 * Builds a complete, repeatable shop scene for the transport worker tests and gives them the means
 * to stage a situation and read its outcome. The table and stage edits are handed to the game as
 * options and so are fixed before it boots; the fixture then looks up the facilities, opens them,
 * builds the floor mesh and waits for the worker pool. A test then hires workers, fills buckets or
 * racks and runs frames, and judges the result by positions, stored counts, notices and log lines.
 * Where cooking matters, the station has to be added before the hiring, because a worker is tied
 * to it at that moment.
 */
#pragma once
// A booted game whose stage 1 is a small shop for transport workers, on a 32 x 20 floor navmesh:
//
//                          nap spot (0, 7)
//   red snapper bucket (-3, 3), pickup (-3, 2)     red snapper rack (3, 3), spot (3, 2)
//   cooking station stand-in (-8, 0): drop (-7, 1), dish pickup (-7, -1)      workers start at (0, 0)
//   mackerel bucket (-3, -3), pickup (-3, -4)      mackerel rack (3, -3), spot (3, -4)
//   ramen rack (-8, -6), spot (-8, -5)             trash can (0, -7), stand (0, -6.5)
//
// The fishing spots are far to the left (x -14), off every walk. Every facility is open. Workers walk at
// 3 units per second ("casher_move_speed" 300) and carry 3; "carry_sleep_time" is a world option (long
// by default, so that nobody naps). Workers come from the stage's own pool (the "CarryCasher" template).
//
// The cooking station is a stand-in with the operations a transport worker uses (the game's station class
// comes later): one slot per ingredient of recipe 1002 (mackerel, red snapper), its dishes (kind 4, the
// ramen) on a table, the ramen rack as its dish rack. A worker standing still at its drop point gives it
// one accepted ingredient a frame and, while it still holds items, is set to Wait each frame, as the game's
// station does; one standing at the table is handed one dish a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Game/Shell/ShellTestKit.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/CarryCasher.h"
#include "Game/World/CookStationAccess.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/RackComponent.h"
#include "Game/World/StageNavSurface.h"
#include "Game/World/TrashCanComponent.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace carry_test {

// Child positions are offsets from the parent, so the rack at (3, 3) with its Spot at (0, -1) puts
// the worker's spot at (3, 2). The Snapper and Mackerel parents have no transform, and their
// children's numbers read directly as stage positions. SetUp takes the racks by their place in
// RackComponentList, so the order snapper, mackerel, ramen must stay. Each FishTrList has as many
// anchors as the rack's capacity constant below: eight for the fish racks, six for the ramen rack.
inline const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "FacilityList": ["Snapper", "Mackerel", "SnapperRack", "MackerelRack", "RamenRack"],
                  "FishRoomList": ["Snapper", "Mackerel"],
                  "RackComponentList": ["SnapperRack", "MackerelRack", "RamenRack"],
                  "TrashCanComponent": "Trash", "CarrySleepTr": "NapSpot"}],
  "children": [
    {"name": "NapSpot", "transform": {"position": [0, 7, 0]}},
    {"name": "Snapper", "components": [
       {"type": "FishRoomComponent", "FacilityTypeIdx": "RedSnapperFishing", "RigidCol": "Snapper/Body",
        "CushionComponent": "Snapper/Cushion", "BucketComponent": "Snapper/Bucket", "BucketCarryCasherTr": "Snapper/Pickup"}],
     "children": [
       {"name": "Body", "transform": {"position": [-14, 6, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Cushion", "transform": {"position": [-14, 3, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "FishCushionComponent", "BucketComponent": "Snapper/Bucket", "FishCasherTr": "Snapper/Cushion/Post"}],
        "children": [{"name": "Post"}]},
       {"name": "Bucket", "transform": {"position": [-3, 3, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "BucketComponent", "AmountUITr": "Snapper/Bucket/Label"}],
        "children": [{"name": "Label", "transform": {"position": [0, 0.5, 0]}}]},
       {"name": "Pickup", "transform": {"position": [-3, 2, 0]}}]},
    {"name": "Mackerel", "components": [
       {"type": "FishRoomComponent", "FacilityTypeIdx": "MackerelFishing", "RigidCol": "Mackerel/Body",
        "CushionComponent": "Mackerel/Cushion", "BucketComponent": "Mackerel/Bucket", "BucketCarryCasherTr": "Mackerel/Pickup"}],
     "children": [
       {"name": "Body", "transform": {"position": [-14, -6, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Cushion", "transform": {"position": [-14, -3, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "FishCushionComponent", "BucketComponent": "Mackerel/Bucket", "FishCasherTr": "Mackerel/Cushion/Post"}],
        "children": [{"name": "Post"}]},
       {"name": "Bucket", "transform": {"position": [-3, -3, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "BucketComponent", "AmountUITr": "Mackerel/Bucket/Label"}],
        "children": [{"name": "Label", "transform": {"position": [0, 0.5, 0]}}]},
       {"name": "Pickup", "transform": {"position": [-3, -4, 0]}}]},
    {"name": "SnapperRack", "transform": {"position": [3, 3, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "RackComponent", "FacilityTypeIdx": "RedSnapperDisplay", "FishTypeIdx": "RedSnapper",
        "RigidCol": "SnapperRack/Body", "ConsumerWaitTr": ["SnapperRack/Spot"],
        "FishTrList": ["SnapperRack/S0", "SnapperRack/S1", "SnapperRack/S2", "SnapperRack/S3",
                       "SnapperRack/S4", "SnapperRack/S5", "SnapperRack/S6", "SnapperRack/S7"]}],
     "children": [
       {"name": "Body", "transform": {"position": [4, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Spot", "transform": {"position": [0, -1, 0]}},
       {"name": "S0", "transform": {"position": [-0.6, 0.3, 0]}}, {"name": "S1", "transform": {"position": [-0.2, 0.3, 0]}},
       {"name": "S2", "transform": {"position": [0.2, 0.3, 0]}}, {"name": "S3", "transform": {"position": [0.6, 0.3, 0]}},
       {"name": "S4", "transform": {"position": [-0.6, 0.6, 0]}}, {"name": "S5", "transform": {"position": [-0.2, 0.6, 0]}},
       {"name": "S6", "transform": {"position": [0.2, 0.6, 0]}}, {"name": "S7", "transform": {"position": [0.6, 0.6, 0]}}]},
    {"name": "MackerelRack", "transform": {"position": [3, -3, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "RackComponent", "FacilityTypeIdx": "MackerelDisplay", "FishTypeIdx": "Mackerel",
        "RigidCol": "MackerelRack/Body", "ConsumerWaitTr": ["MackerelRack/Spot"],
        "FishTrList": ["MackerelRack/S0", "MackerelRack/S1", "MackerelRack/S2", "MackerelRack/S3",
                       "MackerelRack/S4", "MackerelRack/S5", "MackerelRack/S6", "MackerelRack/S7"]}],
     "children": [
       {"name": "Body", "transform": {"position": [4, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Spot", "transform": {"position": [0, -1, 0]}},
       {"name": "S0", "transform": {"position": [-0.6, 0.3, 0]}}, {"name": "S1", "transform": {"position": [-0.2, 0.3, 0]}},
       {"name": "S2", "transform": {"position": [0.2, 0.3, 0]}}, {"name": "S3", "transform": {"position": [0.6, 0.3, 0]}},
       {"name": "S4", "transform": {"position": [-0.6, 0.6, 0]}}, {"name": "S5", "transform": {"position": [-0.2, 0.6, 0]}},
       {"name": "S6", "transform": {"position": [0.2, 0.6, 0]}}, {"name": "S7", "transform": {"position": [0.6, 0.6, 0]}}]},
    {"name": "RamenRack", "transform": {"position": [-8, -6, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "RackComponent", "FacilityTypeIdx": "SnapperRamenDisplay", "FishTypeIdx": "MackerelSnapperRamen",
        "RigidCol": "RamenRack/Body", "ConsumerWaitTr": ["RamenRack/Spot"],
        "FishTrList": ["RamenRack/S0", "RamenRack/S1", "RamenRack/S2", "RamenRack/S3", "RamenRack/S4", "RamenRack/S5"]}],
     "children": [
       {"name": "Body", "transform": {"position": [-4, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Spot", "transform": {"position": [0, 1, 0]}},
       {"name": "S0", "transform": {"position": [-0.6, 0.3, 0]}}, {"name": "S1", "transform": {"position": [-0.2, 0.3, 0]}},
       {"name": "S2", "transform": {"position": [0.2, 0.3, 0]}}, {"name": "S3", "transform": {"position": [0.6, 0.3, 0]}},
       {"name": "S4", "transform": {"position": [-0.6, 0.6, 0]}}, {"name": "S5", "transform": {"position": [-0.2, 0.6, 0]}}]},
    {"name": "Trash", "transform": {"position": [0, -7, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
       {"type": "TrashCanComponent", "FishTr": "Trash/In", "ConsumerTr": "Trash/Stand"}],
     "children": [{"name": "In", "transform": {"position": [0, 0.4, 0]}}, {"name": "Stand", "transform": {"position": [0, 0.5, 0]}}]}
  ]
})";

// Facility numbers as FindFacility takes them. The stage text names the same rooms by words,
// RedSnapperFishing and MackerelFishing.
inline constexpr int32_t kSnapperRoom = 101;
inline constexpr int32_t kMackerelRoom = 102;
inline constexpr int32_t kStation = 1002;  // SnapperRamenCooking: mackerel and red snapper make ramen
// Item kinds as CreateFish takes them and GetFishIdx returns them. The station's slots are keyed
// by the same numbers.
inline constexpr int32_t kSnapper = 1;
inline constexpr int32_t kMackerel = 2;
inline constexpr int32_t kRamen = 4;
inline constexpr int32_t kRackCapacity = 8;       // red snapper and mackerel racks (FacilityInfo)
inline constexpr int32_t kRamenRackCapacity = 6;  // FacilityInfo of rack 6
// The load before any upgrade. The capacity upgrade adds 2, which makes the loads of five that the
// upgrade tests expect.
inline constexpr int32_t kCarryCount = 3;         // "carry_casher_count"
inline constexpr int32_t kNapNotice = 2;          // NoticeComponent::NoticeType::Nap
inline constexpr eng::Vec2 kOrigin{0.f, 0.f};
// These points repeat positions from the stage text and must change together with it. For example,
// kRamenSpot is the rack at (-8, -6) plus its Spot offset (0, 1). The two station points are the
// exception: AddStation places its objects from them.
inline constexpr eng::Vec2 kSnapperPickup{-3.f, 2.f};
inline constexpr eng::Vec2 kSnapperSpot{3.f, 2.f};
inline constexpr eng::Vec2 kMackerelSpot{3.f, -4.f};
inline constexpr eng::Vec2 kStationDrop{-7.f, 1.f};
inline constexpr eng::Vec2 kDishPickup{-7.f, -1.f};
inline constexpr eng::Vec2 kRamenSpot{-8.f, -5.f};
inline constexpr eng::Vec2 kTrashStand{0.f, -6.5f};
inline constexpr eng::Vec2 kNapSpot{0.f, 7.f};

struct WorldOptions {
    // Ten minutes is far longer than a test of ordinary carrying runs. The nap tests pass 8
    // instead.
    int32_t carrySleepTime = 600;  // seconds ("carry_sleep_time")
};

// Rewrites one number in the Define table under `root`, found by the row's "index" text. It has to
// run before the game loads its tables, which is why it is called from the asset editing callback.
inline void EditDefine(const std::string& root, const char* key, int32_t value) {
    const std::string path = root + "/Tables/Define.json";
    // The last two arguments make a malformed file throw and let comments in the file pass. The
    // input stream is a temporary that closes at the end of this statement, so the same path can
    // be opened for writing below.
    nlohmann::json t = nlohmann::json::parse(std::ifstream(path), nullptr, true, true);
    int edited = 0;
    for (nlohmann::json& row : t["mDataList"])
        if (row["index"] == key) {
            row["value"] = value;
            ++edited;
        }
    // A missing or a doubled key fails the test and returns before the file is written, so a
    // renamed key cannot leave a test running on the shipped value unnoticed.
    ASSERT_EQ(edited, 1) << key;
    std::ofstream(path) << t.dump(1);
}

inline shell_test::Game::Options GameOptions(WorldOptions world) {
    shell_test::Game::Options options;
    // The callback runs after this function has returned, so it holds its own copy of the options;
    // a reference to the parameter would dangle.
    options.editAssets = [world](const std::string& root) {
        shell_test::ReplaceFile(root, "InGame1_1", kStage);
        EditDefine(root, "casher_move_speed", 300);
        EditDefine(root, "carry_sleep_time", world.carrySleepTime);
    };
    return options;
}

// The table of a cooking station stand-in: its dishes and where workers stand to take them.
struct StandInTable {
    // A handle that reads as null once the object is destroyed, so the table does not keep the
    // pickup point alive.
    eng::Ref<eng::SceneObject> casherTr;
    int32_t dishes = 0;
    eng::SceneObject* GetCasherTr() const { return casherTr.Get(); }
    int32_t FoodCompleteGetCount() const { return dishes; }
};

// Workers reach this class through CookStationAccessOf, while it acts on them directly in Update.
// Nothing is cooked here: ingredients only fill the slots, and a test sets the number of dishes
// itself.
class StandInStation : public FacilityComponent {
  public:
    StandInTable table;
    eng::Ref<RackComponent> dishRack;
    eng::Ref<eng::SceneObject> dropTr;
    // The keys also decide what is accepted: a kind without an entry is refused, whatever room the
    // other slots have.
    std::map<int32_t, int32_t> slots;  // ingredient kind → fish in its slot
    // The limit holds for each ingredient by itself. With 4 mackerel in, a fifth is refused while
    // red snapper is still taken.
    int32_t slotMax = 4;
    // Filled by Hire. The handles let Update pass over a worker that has been destroyed.
    std::vector<eng::Ref<OtterBase>> workers;  // the otters it serves

    StandInTable* GetCookTableComponent() { return &table; }
    RackComponent* GetTargetCookedRack() const { return dishRack.Get(); }
    eng::SceneObject* GetCarryCasherWaitTr() const { return dropTr.Get(); }
    // True only for a known ingredient whose slot is full. With slots of 4 mackerel and 0 snapper,
    // it gives true for mackerel and false for snapper; for ramen it also gives false, so false
    // alone does not mean that the item would be accepted.
    bool IsMaterialMaxCheck(int32_t fishidx) const {
        auto it = slots.find(fishidx);
        return it != slots.end() && it->second >= slotMax;
    }

  protected:
    void Update() override {
        for (const eng::Ref<OtterBase>& ref : workers)
            if (OtterBase* w = ref.Get(); w && !w->IsMove()) Serve(*w);
    }

  private:
    static bool Near(const OtterBase& w, const eng::SceneObject* point) {
        const eng::Vec3 a = w.GetTransform().Position();
        const eng::Vec3 b = point->GetTransform().Position();
        // Distance in the plane, with depth ignored. The drop point and the dish pickup are 2
        // units apart, so with a radius of 0.5 a worker is never near both at once.
        return eng::Vec2::Distance({a.x, a.y}, {b.x, b.y}) < 0.5f;
    }
    // One frame of service for a worker standing still: at the drop point at most one item leaves
    // its hands, at the table at most one dish is ordered for it.
    void Serve(OtterBase& w) {
        if (Near(w, dropTr.Get()) && !w.GetFishComponentList().empty()) {
            const auto& load = w.GetFishComponentList();
            // Searches from the end of the load for the first item that fits. With mackerel,
            // snapper and ramen held in that order, the ramen is passed over and the snapper goes
            // in this frame; the mackerel follows in the next. The test `k-- > 0` lets an unsigned
            // index count down through 0 without wrapping inside the loop.
            for (size_t k = load.size(); k-- > 0;) {
                FishComponent* item = load[k].Get();
                // An empty handle is treated like an unknown kind: both give end() and are skipped
                // on the next line.
                auto slot = item ? slots.find(item->GetFishIdx()) : slots.end();
                if (slot == slots.end() || slot->second >= slotMax) continue;
                ++slot->second;
                // The worker lets go of the item before it returns to the pool; in the other order
                // its load would still list an item that may already be in use elsewhere.
                w.RemoveFish(item);
                item->ClearObj();  // cooked away: back to the pool
                // Limits the hand-over to one item a frame and leaves the loop as soon as the load
                // has changed, so no index from before the removal is used again.
                break;
            }
            // Reads the load afresh after the removal. The Wait branch is also taken when nothing
            // was accepted, so a worker whose items do not fit stays in Wait until a slot has room
            // or something else moves it on.
            if (w.GetFishComponentList().empty())
                w.CarryStart(false);
            else
                w.ChangeState(OtterBase::OtterState::Wait);
        }
        // A worker with full hands gets nothing and the dish stays on the table. The last
        // condition checks the station's own pointer to its stage, needed to create the item.
        if (Near(w, table.casherTr.Get()) && table.dishes > 0 && !w.IsMaxFishCheck() && InGameStage) {
            // Counted off when ordered, not when it arrives. With one dish left the count is 0 at
            // once, so a delivery that takes some frames cannot hand the same dish out twice.
            --table.dishes;
            // The finished dish comes through a callback, by which time the worker may be gone;
            // the handle then reads as null and the worker is not touched.
            const eng::Ref<OtterBase> to(&w);
            InGameStage->CreateFish(table.casherTr.Get(), kRamen, FishComponent::State::Cook,
                                    [to](FishComponent* dish) {
                                        if (OtterBase* o = to.Get()) o->AddFish(dish);
                                    });
        }
    }
};

// Base of the transport worker test classes. The scene is rebuilt for each test, so buckets,
// racks, notices and log counts do not carry over from one test to another.
class CarryWorld : public testing::Test {
  protected:
    explicit CarryWorld(WorldOptions world = {}) : game(GameOptions(world)) {}

    void SetUp() override {
        // Seeded before the boot, so that random choices made during start-up repeat from run to
        // run as well.
        eng::Random::Global().Seed(20240305);
        ASSERT_TRUE(game.BootToStage());
        stage = game.Stage();
        ASSERT_NE(stage, nullptr);
        // The cast gives null both for a missing facility and for one of another type; the check
        // below catches either before a test uses it.
        snapperRoom = dynamic_cast<FishRoomComponent*>(stage->FindFacility(kSnapperRoom));
        mackerelRoom = dynamic_cast<FishRoomComponent*>(stage->FindFacility(kMackerelRoom));
        snapperRack = stage->RackComponentList.at(0).Get();
        mackerelRack = stage->RackComponentList.at(1).Get();
        ramenRack = stage->RackComponentList.at(2).Get();
        ASSERT_TRUE(snapperRoom && mackerelRoom && snapperRack && mackerelRack && ramenRack);
        // The facilities are opened before any worker is hired, so that a first search for work
        // already sees them all open.
        for (FacilityComponent* f : std::initializer_list<FacilityComponent*>{
                 snapperRoom, mackerelRoom, snapperRack, mackerelRack, ramenRack})
            Open(f);
        BuildNavMesh();
        player = game.Tycoon()->GetPlayer();
        ASSERT_NE(player, nullptr);
        // Gives the player a body and a collider, because workers notice the player by physical
        // contact: without them a sleeping worker would not wake when a test moves the player onto
        // it.
        player->GetSceneObject().AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        player->GetSceneObject().AddComponent<eng::physics::CircleCollider2D>(0.3f);
        player->GetTransform().SetPosition(kPlayerAway);
        // Hire takes its workers from this pool, so tests must not start until all 30 are there.
        // The limit is counted in frames, about two seconds of game time.
        ASSERT_TRUE(game.H().RunUntil([&] { return stage->activeCashers.size() == 30; }, 120))
            << "the worker pool has arrived";
        game.H().RunFrames(2);
    }

    static void Open(FacilityComponent* facility) {
        // The record is marked open first, so that Init already runs with an open facility.
        // AddStation keeps the same order.
        facility->GetFacilityData()->IsOpen = true;
        facility->Init();
    }

    // The build runs on the mesh's worker thread: polled for up to 5 s of wall-clock time.
    void BuildNavMesh() {
        surface = eng::SceneObject::Create("NavSurface")->AddComponent<StageNavSurface>();
        eng::nav::NavBuildInput in;
        // A single rectangle, its corners given counter-clockwise, with nothing cut out for
        // buckets or racks. Walks can therefore run straight from point to point, which keeps
        // their durations easy to predict.
        in.walkable = {{{-16, -10}, {16, -10}, {16, 10}, {-16, 10}}};
        auto op = surface->Mesh().StartRebuild(std::move(in));
        // Real time is used because no game frames run in this loop, so game time stands still
        // while the build works.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
            surface->Mesh().Poll();
            if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Fails both for a build that ran out of time and for one that ended with an error, and
        // prints the error text.
        ASSERT_TRUE(op->IsDone() && op->Succeeded()) << op->Error();
    }

    // The stand-in cooking station, open, on the stage (its record included), serving every worker hired
    // after it.
    StandInStation* AddStation() {
        eng::SceneObject* object = eng::SceneObject::Create("Station", &stage->GetSceneObject());
        // Positions are set in stage coordinates, not as offsets, so the drop point gets (-7, 1)
        // itself. The station is placed before its children exist; moving it afterwards would
        // carry them along.
        object->GetTransform().SetPosition({-8.f, 0.f, 0.f});
        eng::SceneObject* drop = eng::SceneObject::Create("Drop", object);
        drop->GetTransform().SetPosition({kStationDrop.x, kStationDrop.y, 0.f});
        eng::SceneObject* pickup = eng::SceneObject::Create("DishPickup", object);
        pickup->GetTransform().SetPosition({kDishPickup.x, kDishPickup.y, 0.f});
        auto* station = object->AddComponent<StandInStation>();
        // The type has to be set before Init, since it is what ties this object to a facility
        // record.
        station->FacilityTypeIdx = static_cast<Config::FacilityTypeIdx>(kStation);
        station->dropTr = drop;
        station->table.casherTr = pickup;
        station->dishRack = ramenRack;
        // Ramen has no slot, so a worker that carries the finished dish past the drop point keeps
        // it.
        station->slots = {{kMackerel, 0}, {kSnapper, 0}};
        game.Mode().GetStageData().FindFacilityData(kStation)->IsOpen = true;
        station->Init();
        // Makes the station one of the stage's facilities, next to those listed in the stage text.
        stage->FacilityList.emplace_back(station);
        this->station = station;
        return station;
    }

    // A worker from the stage's pool, switched on as the hiring upgrade does; it reads the stand-in
    // station when there is one.
    CarryCasher* Hire() {
        // The worker is fetched before the switch-on below, so that the pointer is the one that
        // call turns on. The upgrade tests keep the same order around buying the hiring upgrade.
        auto* worker =
            dynamic_cast<CarryCasher*>(stage->ActiveCarryCasher(IStageWorld::CasherType::CarryCasher));
        EXPECT_NE(worker, nullptr);
        // A function that returns a value cannot use the fatal ASSERT macros, so a failed hiring
        // is reported above and handed to the caller as null.
        if (!worker) return nullptr;
        stage->SwitchOnWorker(IStageWorld::CasherType::CarryCasher);
        if (station) {
            // The worker is given the address of a fixture member, which has to stay valid for as
            // long as the worker lives.
            worker->SetCookStations(&stations);
            station->workers.emplace_back(worker);
        }
        return worker;
    }

    // `count` fish of the room's kind put straight into its bucket, as fishing would.
    void FillBucket(FishRoomComponent* room, int32_t kind, int count) {
        // The fish are delivered through callbacks; the handle lets a late one find that the
        // bucket is gone and do nothing.
        const eng::Ref<BucketComponent> bucket(room->GetBucketComponent());
        for (int i = 0; i < count; ++i)
            stage->CreateFish(&bucket->GetSceneObject(), kind, FishComponent::State::Bucket,
                              [bucket](FishComponent* f) {
                                  if (bucket) bucket->AddFishQueue(f);
                              });
    }
    // `count` items of the rack's kind stocked on it.
    void Stock(RackComponent* rack, int32_t kind, int count) {
        const eng::Ref<RackComponent> to(rack);
        for (int i = 0; i < count; ++i)
            stage->CreateFish(&rack->GetSceneObject(), kind, FishComponent::State::Rack,
                              [to](FishComponent* f) {
                                  if (!to) return;
                                  // The list and the stored count are changed together: Stored
                                  // reads only the count, so adding to the list alone would leave
                                  // the rack looking empty. Capacity is not checked here, so a
                                  // caller keeps `count` within the rack's limit.
                                  to->FishComponentList.Add(eng::Ref<FishComponent>(f));
                                  auto& stored = to->GetFacilityData()->CapacityCountProperty;
                                  stored.SetValue(stored.Value() + 1);
                              });
    }

    // Reads the number in the facility's record, not the items lying there. It serves rooms and
    // racks alike.
    static int32_t Stored(const FacilityComponent* f) {
        return f->GetFacilityData()->CapacityCountProperty.Value();
    }
    static size_t Carried(const OtterBase* w) { return w->GetFishComponentList().size(); }
    static eng::Vec2 At(const eng::Component* c) {
        const eng::Vec3 p = c->GetTransform().Position();
        return {p.x, p.y};
    }
    static bool IsAt(const eng::Component* c, eng::Vec2 point) {
        // Much tighter than the station's 0.5: this asks whether a walk ended on its point, not
        // whether the worker is in reach.
        return eng::Vec2::Distance(At(c), point) < 0.05f;
    }
    // Matches any part of a log line. The count grows through the whole test, so to check that
    // something did not happen, take the count before and compare it afterwards.
    int Logged(std::string_view fragment) { return game.CountLog(fragment); }
    // The nap notices that point at `worker`.
    int NapNotices(const OtterBase* worker) {
        int n = 0;
        for (const auto& notice : game.Mode().GetNoticeCollections().Items())
            if (notice && notice->NotiIdx == kNapNotice && notice->Target.Get() == &worker->GetSceneObject())
                ++n;
        return n;
    }

    static constexpr eng::Vec3 kPlayerAway{12.f, 8.f, 0.f};
    // Members are destroyed in reverse order of declaration, so standing before `game` is what
    // makes this one go last.
    CookStationAccessOf<StandInStation> stations;  // outlives the game, whose workers read it
    shell_test::Game game;
    // Set once in SetUp and not renewed. After a move to the next stage this pointer and those to
    // its facilities still refer to the old one, so such tests should ask `game` again.
    InGameStage* stage = nullptr;
    FishRoomComponent* snapperRoom = nullptr;
    FishRoomComponent* mackerelRoom = nullptr;
    RackComponent* snapperRack = nullptr;
    RackComponent* mackerelRack = nullptr;
    RackComponent* ramenRack = nullptr;
    // Null until AddStation is called; Hire uses that to decide whether a worker gets a station at
    // all.
    StandInStation* station = nullptr;
    OtterBase* player = nullptr;
    StageNavSurface* surface = nullptr;
};

}  // namespace carry_test
