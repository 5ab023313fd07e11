// Layers filter contacts through the collision matrix of layers.json (here a test document).
#include <nlohmann/json.hpp>

#include "PhysicsTestKit.h"
#include "engine/assets/LayersFile.h"

namespace physics_test {
namespace {

using eng::Layers;
using eng::SceneObject;

// ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. The layers
// are shared state, which the fixture's TearDown resets. Call this before looking up names such as
// "Customer".
void LoadTestLayers() {
    const auto doc = nlohmann::json::parse(R"({
        "layers": {"Default": 0, "Player": 8, "Customer": 9, "Area": 10},
        "ignoreCollisions": [["Player", "Customer"], ["Customer", "Area"]]
    })");
    std::string error;
    ASSERT_TRUE(eng::LayersFile::Apply(doc, "layers.json", &error)) << error;
}

// `contact` says whether any event is expected; the tests do not look at whether it is a trigger
// or a collision.
struct LayerPair {
    const char* mover;
    const char* other;
    bool otherIsTrigger;
    bool contact;
};
void PrintTo(const LayerPair& p, std::ostream* os) {
    *os << p.mover << " vs " << p.other;
}

// clang-format off
const LayerPair kPairs[] = {
    {"Player",   "Area",     true,  true},
    {"Customer", "Area",     true,  false},
    {"Player",   "Customer", false, false},
    {"Customer", "Default",  false, true},
    {"Default",  "Player",   true,  true},
};
// clang-format on

class LayerFilterTest : public PhysicsTest, public ::testing::WithParamInterface<LayerPair> {};

TEST_P(LayerFilterTest, MatrixDecidesWhetherTheyTouch) {
    LoadTestLayers();
    const LayerPair& p = GetParam();
    SceneObject* other = Area("Other", {0, 0}, {2, 2}, p.otherIsTrigger);
    other->SetLayer(Layers::NameToLayer(p.other));
    SceneObject* mover = Mover("Mover", {-2, 0});
    mover->SetLayer(Layers::NameToLayer(p.mover));
    mover->GetComponent<eng::physics::Rigidbody2D>()->SetVelocity(
        {5, 0});  // through (or into) the other at step ~10

    // At speed 5 and 0.02 s per step, 30 steps carry an unblocked mover about 3 units, from x = -2
    // to x = 1. A solid box would hold it near x = -1.5, so the 0.5 limit below tells the two
    // apart.
    Step(30);
    EXPECT_EQ(!log.Of("Mover").empty(), p.contact);
    EXPECT_EQ(!log.Of("Other").empty(), p.contact);
    if (!p.otherIsTrigger && !p.contact) {
        EXPECT_GT(Position(mover).x, 0.5f) << "a solid it ignores does not block it";
    }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, LayerFilterTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<LayerPair>& info) {
                             return std::string(info.param.mover) + "_" + info.param.other;
                         });

// Only the mover's layer changes, while both objects stay in place. The exit is logged as "@3", so
// it comes from the next step and not from SetLayer itself, and returning to Player brings a new
// enter at step 5.
TEST_F(PhysicsTest, ChangingLayerAtRunTimeEndsAContactTheMatrixNowForbids) {
    LoadTestLayers();
    Area("Area", {0, 0})->SetLayer(Layers::NameToLayer("Area"));
    SceneObject* mover = Mover("Mover", {0, 0});
    mover->SetLayer(Layers::NameToLayer("Player"));
    Step(2);
    mover->SetLayer(Layers::NameToLayer("Customer"));
    Step(2);
    mover->SetLayer(Layers::NameToLayer("Player"));
    Step(2);
    EXPECT_EQ(log.Of("Mover"),
              (std::vector<std::string>{"@1 +trigger Area", "@3 -trigger Area", "@5 +trigger Area"}));
}

}  // namespace
}  // namespace physics_test
