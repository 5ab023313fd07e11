// The physics components as templates see them: registered names and the fields they read.
#include <nlohmann/json.hpp>

#include "PhysicsTestKit.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/physics/PhysicsComponents.h"

namespace physics_test {
namespace {

using eng::Component;
using eng::SceneObject;
using eng::Vec2;
using eng::physics::BodyType;
using eng::physics::BoxCollider2D;
using eng::physics::CircleCollider2D;
using eng::physics::Rigidbody2D;

// Reads `json` into a fresh component of registered type `typeName` on a dormant object; returns the
// load error ("" when it read cleanly).
std::string ReadInto(SceneObject& object, const char* typeName, const char* json, Component*& out) {
    // Runs on every call, several times within one test, so registering again has to be harmless.
    eng::physics::RegisterPhysicsComponents();
    const eng::ComponentType* type = eng::ComponentRegistry::Find(typeName);
    EXPECT_NE(type, nullptr) << typeName;
    // EXPECT_NE does not stop the function. Returning a non-empty text makes a caller that expects
    // "" fail before it uses `out`, which has not been set.
    if (!type) return "unregistered";
    out = type->AddTo(object);
    eng::LoadContext ctx("test.json", "Test");
    eng::JsonPath root;
    const auto doc = nlohmann::json::parse(json);
    eng::Fields fields(doc, ctx, root);
    out->Serialize(fields);
    // Comes after Serialize, once the component has asked for the fields it knows. A key it did
    // not ask for, such as "radious", then ends up in the error returned below.
    fields.CheckUnknown(typeName);
    return ctx.Error();
}

// All components go onto one dormant object, so the values can be checked before anything enters
// the world.
TEST_F(PhysicsTest, TemplatesReadEachPhysicsComponentsFields) {
    SceneObject* o = SceneObject::CreateDormant("Stall");
    Component* c = nullptr;

    ASSERT_EQ(
        ReadInto(*o, "BoxCollider2D", R"({"size": [3, 1.5], "offset": [0, 0.75], "isTrigger": true})", c),
        "");
    auto* box = dynamic_cast<BoxCollider2D*>(c);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vec2{3, 1.5f}));
    EXPECT_EQ(box->Offset(), (Vec2{0, 0.75f}));
    EXPECT_TRUE(box->IsTrigger());

    ASSERT_EQ(ReadInto(*o, "CircleCollider2D", R"({"radius": 0.4})", c), "");
    auto* circle = dynamic_cast<CircleCollider2D*>(c);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.4f);
    EXPECT_FALSE(circle->IsTrigger()) << "absent fields keep their defaults";

    ASSERT_EQ(ReadInto(*o, "Rigidbody2D", R"({"bodyType": "Kinematic", "velocity": [1, 0]})", c), "");
    auto* rb = dynamic_cast<Rigidbody2D*>(c);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Type(), BodyType::Kinematic);
    EXPECT_EQ(rb->Velocity(), (Vec2{1, 0}));

    // Only some error is required here, whatever its wording. AddTo has already run by the time
    // the reading fails.
    EXPECT_NE(ReadInto(*o, "Rigidbody2D", R"({"bodyType": "Floating"})", c), "");
    EXPECT_NE(ReadInto(*o, "CircleCollider2D", R"({"radious": 1})", c), "") << "misspelt field";

    o->Activate();
    EXPECT_EQ(World().BodyCount(), 1) << "the template's colliders enter the world when it wakes";
    // The box read above spans x from -1.5 to 1.5 and, with its offset, y from 0 to 1.5. The point
    // lies just inside that corner and out of reach of the 0.4 circle, so a wrong size or offset
    // would miss it.
    EXPECT_EQ(eng::physics::Physics2D::OverlapPoint({1.4f, 1.4f}), o) << "with the size read";
}

}  // namespace
}  // namespace physics_test
