#pragma once
// A booted game whose stage 1 holds one cooking station, the snapper ramen station (1002: a mackerel slot
// and a red snapper slot), with its ingredient area at the origin and its output table ten units away so
// that the two areas never touch. The tables are changed so that the numbers are easy to follow: the
// slots hold 3, the table 2 and the station breaks after 3 dishes. Otters are stand-ins with a moving
// body on the "Player" or "CarryCasher" layer, moved by placing them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FishRackWorldKit.h"
#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/ShellTestKit.h"
#include "Game/UI/HUD/NoticeComponent.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/FishComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace cook_test {

// Components refer to objects by their path from the stage root, so renaming or moving a child
// means changing every path that names it. Each slot lists three fish points and the table two
// dish points, matching kSlotSize and kTableSize. The non-trigger Body sits at y 4, clear of the
// ingredient area, whose 1.5 box reaches only 0.75 from the origin.
inline const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "FacilityList": ["Cook"], "CookComponentList": ["Cook"]}],
  "children": [
    {"name": "Cook", "components": [
       {"type": "CookedComponent", "FacilityTypeIdx": "SnapperRamenCooking", "RigidCol": "Cook/Body",
        "ProgressTr": "Cook/Ring", "FixObj": "Cook/Fix", "TroubleUITr": "Cook/Trouble",
        "FoodTrList": ["Cook/Table/D0", "Cook/Table/D1"], "skeletonAnimation": "Cook/Pot",
        "CookedMaterialList": ["Cook/Mackerel", "Cook/Snapper"], "CarryCasherWaitTr": "Cook/Drop",
        "TableComponent": "Cook/Table", "ColAction": "Cook/Area"}],
     "children": [
       {"name": "Body", "transform": {"position": [0, 4, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
       {"name": "Ring", "transform": {"position": [0, 1, 0]}},
       {"name": "Fix", "active": false},
       {"name": "Trouble", "transform": {"position": [0, 1.5, 0]}},
       {"name": "Drop", "transform": {"position": [0, -0.5, 0]}},
       {"name": "Pot", "components": [{"type": "RigAnimation", "rig": "Art/rigs/CookingStation"}]},
       {"name": "Area", "components": [{"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
                                       {"type": "ColActionComponent"}]},
       {"name": "Mackerel", "transform": {"position": [-0.5, 0, 0]}, "components": [
          {"type": "CookedMaterialComponent", "MaterialCountTr": "Cook/Mackerel",
           "FishTrList": ["Cook/Mackerel/S0", "Cook/Mackerel/S1", "Cook/Mackerel/S2"]}],
        "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]},
       {"name": "Snapper", "transform": {"position": [0.5, 0, 0]}, "components": [
          {"type": "CookedMaterialComponent", "MaterialCountTr": "Cook/Snapper",
           "FishTrList": ["Cook/Snapper/S0", "Cook/Snapper/S1", "Cook/Snapper/S2"]}],
        "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]},
       {"name": "Table", "transform": {"position": [10, 0, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": true},
          {"type": "CookTableComponent", "CasherTr": "Cook/Table/Stand"}],
        "children": [{"name": "D0"}, {"name": "D1"}, {"name": "Stand", "transform": {"position": [0, -1, 0]}}]}]}
  ]
})";

inline constexpr int32_t kStation = 1002;  // SnapperRamenCooking
inline constexpr int32_t kSnapper = 1;     // FoodType::RedSnapper
inline constexpr int32_t kMackerel = 2;    // FoodType::Mackerel
inline constexpr int32_t kDish = 4;        // the station's food_idx
// Written into material_max_count; the FishTrList entries of both slots in kStage have to match
// it.
inline constexpr int32_t kSlotSize = 3;
// Written into the station's start_capacity; FoodTrList in kStage holds the same number of points.
inline constexpr int32_t kTableSize = 2;
inline constexpr int32_t kBreakAfter = 3;

inline constexpr int32_t kCookingSpeedUpIdx = 90;  // a stage-1 CookingSpeedUp row of 20 % for the station

// `breakCount` replaces the station's break_count; `speedUpRow` adds the CookingSpeedUp row above.
inline shell_test::Game::Options Options(int32_t breakCount = kBreakAfter, bool speedUpRow = false) {
    shell_test::Game::Options options;
    // Captures by value because the callback is stored in the returned options and runs after this
    // function's parameters are gone.
    options.editAssets = [breakCount, speedUpRow](const std::string& root) {
        if (speedUpRow) {
            const std::string path = root + "/Tables/UpgradeInfo.json";
            // The whole table is parsed into memory and the temporary stream closes at the end of
            // this statement, so the same path can be overwritten below.
            nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
            // value is the percentage and value2 the station it applies to: 1.5 s of cooking less
            // 20 % gives 1.2 s once the upgrade is bought. Adding the row alone changes nothing;
            // the test still has to call UpgradeGet.
            data["mDataList"].push_back({{"stageidx", 1},
                                         {"upgrade_idx", kCookingSpeedUpIdx},
                                         {"upgrade_type", 7},
                                         {"cost", 1},
                                         {"value", 20},
                                         {"value2", kStation},
                                         {"icon", "Icon_Upgrade_7"},
                                         {"desc", "upgrade_desc_7"},
                                         {"name", "upgrade_name_7"}});
            data["mFirstKey"].push_back("1");  // the keys are listed row by row beside the rows
            data["mSecondKey"].push_back(std::to_string(kCookingSpeedUpIdx));
            std::ofstream(path) << data.dump(1);
        }
        shell_test::ReplaceFile(root, "InGame1_1", kStage);
        fishrack_test::EditTable(root, "FacilityInfo", [](nlohmann::json& row) {
            if (row["facilityidx"] == kStation) row["start_capacity"] = kTableSize;
        });
        fishrack_test::EditTable(root, "CookingInfo", [breakCount](nlohmann::json& row) {
            // Every other station keeps its own slot size and break count.
            if (row["cookingidx"] != kStation) return;
            row["material_max_count"] = kSlotSize;
            row["break_count"] = breakCount;
        });
    };
    return options;
}

class CookWorld : public testing::Test {
  protected:
    // Derived fixtures pass other break counts: with -1 the station cooks on without breaking, and
    // with 0 a dish is started but never finished.
    explicit CookWorld(int32_t breakCount = kBreakAfter, bool speedUpRow = false)
        : game(Options(breakCount, speedUpRow)) {}

    // A failed ASSERT here ends SetUp and keeps the test body from running, so tests can use the
    // pointers below without checking them.
    void SetUp() override {
        ASSERT_TRUE(game.BootToStage());
        ASSERT_EQ(game.Stage()->CookComponentList.size(), 1u);
        station = game.Stage()->CookComponentList[0].Get();
        ASSERT_NE(station, nullptr);
        if (OtterBase* scenePlayer = game.Tycoon()->GetPlayer())
            scenePlayer->GetTransform().SetPosition(kAway);
        // Set before Init so that Init already finds the station open.
        station->GetFacilityData()->IsOpen = true;
        station->Init();
        // The progress ring and trouble bubble may not exist yet when Init returns, so up to 60
        // frames are allowed for both. TroubleShown dereferences the bubble without a check and
        // relies on this wait.
        ASSERT_TRUE(
            game.H().RunUntil([&] { return station->Progress.Get() && station->TroubleBubble.Get(); }, 60));
        // The indexes follow the order of CookedMaterialList in kStage: mackerel first, snapper
        // second.
        mackerelSlot = station->CookedMaterialList[0].Get();
        snapperSlot = station->CookedMaterialList[1].Get();
        table = station->GetCookTableComponent();
        ASSERT_TRUE(mackerelSlot && snapperSlot && table);
    }

    OtterBase* NewOtter(const char* layer, OtterBase::OtterType type, eng::Vec3 where) {
        eng::SceneObject* object = eng::SceneObject::Create(std::string(layer) + "StandIn");
        object->SetLayer(eng::Layers::NameToLayer(layer));
        object->GetTransform().SetPosition(where);
        object->AddComponent<eng::anim::RigAnimation>()->SetRig(
            eng::Assets::LoadNow<eng::anim::Rig>("Art/rigs/Otter"));
        object->AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
        object->AddComponent<eng::physics::CircleCollider2D>(0.3f, eng::Vec2{}, true);
        OtterBase* otter = object->AddComponent<OtterBase>();
        // The type is assigned before Init so that Init runs with the right kind of otter.
        otter->CurUnitType = type;
        otter->Init();
        return otter;
    }
    OtterBase* NewPlayer(eng::Vec3 where = kAway) {
        return NewOtter("Player", OtterBase::OtterType::Player, where);
    }
    OtterBase* NewCarrier(eng::Vec3 where = kAway) {
        return NewOtter("CarryCasher", OtterBase::OtterType::CarryCasher, where);
    }

    void Give(OtterBase* otter, std::initializer_list<int32_t> kinds) {
        // The callback holds a Ref rather than the bare pointer, so a fish delivered after the
        // otter is destroyed is not added to a dead object.
        const eng::Ref<OtterBase> who(otter);
        for (int32_t kind : kinds)
            game.Stage()->CreateFish(&otter->GetSceneObject(), kind, FishComponent::State::None,
                                     [who](FishComponent* f) {
                                         if (who) who->AddFish(f);
                                     });
        game.H().RunFrames(1);
    }
    // Puts `count` fish of each slot's kind straight into the slots.
    void Stock(int count) {
        // No frame is run here, so cooking time measured by a following RunFor starts from zero.
        // Stock(1) puts one fish in each slot, enough for one dish.
        for (int i = 0; i < count; ++i)
            for (CookedMaterialComponent* slot : {mackerelSlot, snapperSlot}) {
                const eng::Ref<CookedMaterialComponent> s(slot);
                game.Stage()->CreateFish(&slot->GetSceneObject(), slot->GetFishIdx(),
                                         FishComponent::State::None, [s](FishComponent* f) {
                                             if (s) s->AddMaterial(f, 0.f);
                                         });
            }
    }
    std::string_view Animation() const { return station->skeletonAnimation->AnimationName(); }
    // Counts only Break notices aimed at this station. It reads the station's scene object, so it
    // must not be called after a test has destroyed the station; such tests look at the notices
    // themselves.
    size_t BreakNotices() const {
        size_t n = 0;
        for (const auto& notice :
             GameRoot::GetInstance()->UserData().CurMode()->GetNoticeCollections().Items())
            if (notice && notice->NotiIdx == static_cast<int32_t>(NoticeComponent::NoticeType::Break) &&
                notice->Target.Get() == &station->GetSceneObject())
                ++n;
        return n;
    }
    bool TroubleShown() const { return station->TroubleBubble.Get()->GetSceneObject().ActiveSelf(); }
    static void Place(OtterBase* otter, eng::Vec3 where) { otter->GetTransform().SetPosition(where); }
    // Gives the physics a few frames to register a contact after an otter has been placed or
    // created on an area.
    void Settle() { game.H().RunFrames(3); }
    // Runs `seconds` of frame time.
    void RunFor(float seconds) { game.H().RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

    static constexpr eng::Vec3 kAway{-50.f, -50.f, 0.f};
    // Has to equal the position of Cook/Area in kStage, as kTable has to equal that of Cook/Table.
    static constexpr eng::Vec3 kArea{0.f, 0.f, 0.f};
    static constexpr eng::Vec3 kTable{10.f, 0.f, 0.f};
    shell_test::Game game;
    // Plain pointers into the booted scene, filled by SetUp and not owned here. They are not
    // cleared when a test destroys the station.
    CookedComponent* station = nullptr;
    CookedMaterialComponent* mackerelSlot = nullptr;
    CookedMaterialComponent* snapperSlot = nullptr;
    CookTableComponent* table = nullptr;
};

}  // namespace cook_test
