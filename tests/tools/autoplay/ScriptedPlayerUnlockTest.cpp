// The scripted player on a small stage 1 of real facilities and unlock spots (the counter, rack 1 and
// fish room 101, in their unlock order): it walks onto each spot by the joystick as its turn comes, pays
// from its 100, and every payment is explained by what the spots' records took.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Game/Data/UserDataSystem.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "autoplay/AutoplayRun.h"
#include "autoplay/HeadlessGame.h"
#include "autoplay/PlaySession.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

// Stage 1 with three facilities, each with its unlock spot two units below it.
const char* kStage = R"({
  "name": "InGame1_1",
  "components": [{"type": "InGameStage", "FishRef": "Fish", "ConsumerRef": "Consumer",
                  "FacilityList": ["Counter", "Rack", "Room"], "CounterComponent": "Counter",
                  "RackComponentList": ["Rack"], "FishRoomList": ["Room"]}],
  "children": [
    {"name": "Counter", "transform": {"position": [0, 4, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1, 1]},
       {"type": "CounterComponent", "FacilityTypeIdx": "CheckoutCounter", "RigidCol": "Counter",
        "ContentsOpenComponent": "Counter/Spot"}],
     "children": [
       {"name": "Spot", "transform": {"position": [0, -2, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "ContentsOpenComponent", "NewRoot": "Counter/Spot", "MoneyRootTr": "Counter"}]}]},
    {"name": "Rack", "transform": {"position": [5, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1, 1]},
       {"type": "RackComponent", "FacilityTypeIdx": "RedSnapperDisplay", "RigidCol": "Rack",
        "ContentsOpenComponent": "Rack/Spot"}],
     "children": [
       {"name": "Spot", "transform": {"position": [0, -2, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "ContentsOpenComponent", "NewRoot": "Rack/Spot", "MoneyRootTr": "Rack"}]}]},
    {"name": "Room", "transform": {"position": [-5, 0, 0]}, "components": [
       {"type": "BoxCollider2D", "size": [1, 1]},
       {"type": "FishRoomComponent", "FacilityTypeIdx": "RedSnapperFishing", "RigidCol": "Room",
        "ContentsOpenComponent": "Room/Spot"}],
     "children": [
       {"name": "Spot", "transform": {"position": [0, -2, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
          {"type": "ContentsOpenComponent", "NewRoot": "Room/Spot", "MoneyRootTr": "Room"}]}]}
  ]
})";

// A copy of the game's assets whose stage 1 is kStage.
std::string AssetsWithStage(const testing_support::TempFolder& folder) {
    const std::string root = folder.Path("assets");
    // The whole asset tree is copied because the catalog is rewritten below: the edit stays in
    // this test's folder, and the assets that other tests read keep their own stage 1.
    std::filesystem::copy(testing_support::Harness::AssetsDir(), root,
                          std::filesystem::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the stage file is complete on
    // disk before the catalog points to it.
    std::ofstream(root + "/Stages/UnlockTest.json") << kStage;
    // Parsing ends and the input stream closes on this line, which has to come before the rewrite
    // below: opening the same path for output empties the file.
    nlohmann::json catalog = nlohmann::json::parse(std::ifstream(root + "/catalog.json"));
    // Only this address moves to the new stage; the other catalog entries are written back with
    // the values they were read with.
    catalog["addresses"]["InGame1_1"] = "Stages/UnlockTest.json";
    std::ofstream(root + "/catalog.json") << catalog.dump(1);
    return root;
}

// Plays step by step until three facilities are open or 40 seconds have passed on the game's
// clock, noting each one when it is first seen open. The order, the money left and the payments
// booked by the session's checks are compared afterwards.
TEST(ScriptedPlayerUnlocks, OpensTheUnlockSpotsInOrderWithTheJoystickAndEveryPaymentIsExplained) {
    // Both folders are declared before the game, so they are destroyed after it and the game never
    // outlives its assets or its save.
    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    autoplay::HeadlessGame game({AssetsWithStage(assets), data.Root(), 1, 1});
    std::string error;
    ASSERT_EQ(game.Boot(&error), autoplay::HeadlessGame::Booted::Playable) << error;
    // The player's body, which the game scene does not give it yet: spots are trigger areas.
    eng::SceneObject& otter = game.Player()->GetSceneObject();
    otter.AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
    otter.AddComponent<eng::physics::CircleCollider2D>(0.3f);

    autoplay::AutoplayOptions options;
    std::FILE* out = std::tmpfile();
    autoplay::PlaySession play(game, options, out, stderr);
    const InGameStage& stage = *game.Stage();
    std::vector<int32_t> opened;
    const double end = game.Seconds() + 40;
    // A player that gets stuck leaves the loop at the time limit with a shorter list, and the
    // order comparison below then shows how far it came.
    while (game.Seconds() < end && opened.size() < 3) {
        // A step that returns a value ends the test at once, so the first broken rule is the one
        // reported.
        ASSERT_EQ(play.Step(), std::nullopt) << "a rule broke";
        // A facility stays open once opened, so the search in `opened` keeps it from being added
        // again at each later step. Two that opened within one step would be entered in
        // FacilityList order.
        for (const auto& f : stage.FacilityList)
            if (f->IsOpenFacility() &&
                std::find(opened.begin(), opened.end(), f->FacilityIdx()) == opened.end())
                opened.push_back(f->FacilityIdx());
    }
    std::fclose(out);
    EXPECT_EQ(opened, (std::vector<int32_t>{1000, 1, 101})) << "in the stage's unlock order";
    // The three spots take 10, 20 and 30 from the starting 100, which leaves 40.
    EXPECT_EQ(game.Data()->CurMode()->GetMoney().Value(), eng::BigInteger(100 - 10 - 20 - 30));
    // The checks' own books must agree with the balance: 100 + 0 credited - 60 paid = 40.
    EXPECT_EQ(play.Checks().Money().Paid(), eng::BigInteger(60));
    EXPECT_EQ(play.Checks().Money().Credited(), eng::BigInteger(0));
}

}  // namespace
