// The joystick's step on an otter with a body: it goes through the physics step, so pushing into a
// solid wall diagonally slides along it instead of entering it.
#include <cmath>

#include "Game/World/OtterFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace world_test {
namespace {

// Pushes the otter like the joystick does: once per fixed step, by the direction × the step's time.
struct StickDriver : eng::Component {
    OtterBase* otter = nullptr;
    eng::Vec3 direction{};
    void FixedUpdate() override { otter->MoveVector(direction * eng::Time::FixedDeltaTime()); }
};

TEST_F(OtterFixture, JoystickPushIntoAWallSlidesAlongIt) {
    InitOtter();
    otter->PlayerSpeed = 2.f;
    otter->GetSceneObject().AddComponent<eng::physics::Rigidbody2D>(eng::physics::BodyType::Dynamic);
    otter->GetSceneObject().AddComponent<eng::physics::CircleCollider2D>(0.5f);
    eng::SceneObject* wall = eng::SceneObject::Create("Wall");
    wall->GetTransform().SetPosition({3.f, 0.f, 0.f});
    wall->AddComponent<eng::physics::BoxCollider2D>(eng::Vec2{2.f, 20.f}, eng::Vec2{}, false);
    PlaceOtter({0.f, 0.f});
    h.RunFrames(1);

    const float d = 1.f / std::sqrt(2.f);
    StickDriver* stick = eng::SceneObject::Create("Stick")->AddComponent<StickDriver>();
    stick->otter = otter;
    stick->direction = {d, d, 0.f};
    float maxX = -1e9f;
    for (int i = 0; i < 120; ++i) {  // 2 s: x alone would reach 2.8, past the wall's face at 2
        h.RunFrames(1);
        maxX = std::max(maxX, OtterAt().x);
    }
    EXPECT_LE(maxX, 1.5f + 0.05f) << "never pushed into the wall";
    EXPECT_NEAR(OtterAt().x, 1.5f, 0.05f) << "pressed against it";
    EXPECT_GT(OtterAt().y, 2.5f) << "free along it";
    EXPECT_EQ(otter->CurState, OtterBase::OtterState::Move);
}

}  // namespace
}  // namespace world_test
