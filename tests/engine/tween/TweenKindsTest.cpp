// What each kind of tween writes: transforms (world and local), jumps, fades and value tweens.
#include "TweenTestSupport.h"
#include "engine/gfx/SpriteRenderer.h"

namespace eng::tween::testing_tween {
namespace {

using TweenKinds = TweenFixture;

TEST_F(TweenKinds, TransformTweensWriteTheirPropertyInWorldOrLocalSpace) {
    // The child sits under a parent at (10, 0) turned by 30 degrees.
    b->GetTransform().SetPosition({10, 0, 0});
    // Turning the parent makes world and local values differ, so a tween that wrote in the wrong
    // space would miss the values checked below.
    b->GetTransform().SetLocalRotation(30.f);
    Ref<SceneObject> child = SceneObject::Create("Child", b.Get());

    Move(*a, {4, -2, 0}, 1.f).SetEase(Ease::Linear);
    LocalMove(*child, {2, 0, 0}, 1.f).SetEase(Ease::Linear);
    // Halfway between 30 and 90 is 60 in world terms. At the end the world angle of 90 under a
    // parent at 30 leaves a local angle of 60.
    Rotate(*child, 90.f, 1.f).SetEase(Ease::Linear);  // world: starts at the parent's 30
    Scale(*b, 3.f, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().x, 2.f);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().y, -1.f);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 1.f);
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 60.f);
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(2, 2, 2));
    Run(0.5);
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90.f);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalRotation(), 60.f);
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(3, 3, 3));
}

TEST_F(TweenKinds, WorldMoveOfAChildReachesTheWorldPoint) {
    b->GetTransform().SetPosition({10, 5, 0});
    Ref<SceneObject> child = SceneObject::Create("Child", b.Get());
    // The default ease is kept, since just the landing point is checked. The parent stops at 0.25
    // s and this tween goes on to 0.5 s, so its last write is made under the parent's final
    // position.
    Move(*child, {0, 0, 0}, 0.5f);
    LocalRotate(*a, -45.f, 0.5f);
    MoveX(*b, 12.f, 0.25f);  // the parent moves too; the child still lands on the world point
    Run(0.5);
    // The world position is worked out through the parent's transform, hence the tolerance. The
    // local rotation below has no such step and must match exactly, with -45 kept as it is and not
    // wrapped to 315.
    EXPECT_NEAR(child->GetTransform().Position().x, 0.f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().Position().y, 0.f, 1e-5f);
    EXPECT_EQ(a->GetTransform().LocalRotation(), -45.f);
}

TEST_F(TweenKinds, JumpHopsAboveTheStraightLineAndLandsOnTheEnd) {
    // Expected heights are written as the height of the straight line plus the height of the hop.
    struct Sample {
        double time;
        float x, y;
    };
    // Two hops of height 2 from (0, 1) to (4, 3), linear: peaks at 1/4 and 3/4, back on the line at 1/2.
    const Sample samples[] = {{0.125, 0.5f, 1.25f + 1.5f},
                              {0.25, 1.f, 1.5f + 2.f},
                              {0.5, 2.f, 2.f},
                              {0.75, 3.f, 2.5f + 2.f},
                              {1.0, 4.f, 3.f}};
    a->GetTransform().SetPosition({0, 1, 0});
    int completions = 0;
    // The arguments after the target are the height, the number of hops and the duration, so one
    // hop takes 0.5 s. At 0.125 s the line is at 1 + 2 * 0.125 = 1.25 and the hop is a quarter
    // through: 4 * 2 * 0.25 * 0.75 = 1.5 above it.
    Jump(*a, {4, 3, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    double now = 0;
    for (const Sample& s : samples) {
        Run(s.time - now);
        now = s.time;
        EXPECT_FLOAT_EQ(a->GetTransform().Position().x, s.x) << "at " << s.time;
        EXPECT_FLOAT_EQ(a->GetTransform().Position().y, s.y) << "at " << s.time;
    }
    EXPECT_EQ(a->GetTransform().Position(), Vec3(4, 3, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKinds, FadeDrivesTheComponentsAlpha) {
    Ref<FakeFadeable> image = a->AddComponent<FakeFadeable>();
    // A start other than 1 shows that the fade begins from the component's current alpha: half of
    // 0.8 is 0.4.
    image->alpha = 0.8f;
    Tween t = Fade(*a, *image, 0.f, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_FLOAT_EQ(image->alpha, 0.4f);
    Run(0.25);
    EXPECT_EQ(image->alpha, 0.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenKinds, ValueTweensInterpolateEveryComponentAndReadTheirStartWhenTheyBegin) {
    // The getters and setters refer to these locals, so the tweens must end inside the test. The
    // longest takes 1.25 s, which is the total run below.
    float f = 1.f;
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c = Color::White();
    To(
        *a, [&] { return f; }, [&](float x) { f = x; }, 3.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f);
    To(
        *a, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, -2}, 1.f)
        .SetEase(Ease::Linear);
    To(
        *a, [&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{3, 5, -1}, 1.f)
        .SetEase(Ease::Linear);
    To(
        *a, [&] { return c; }, [&](Color x) { c = x; }, Color::Clear(), 1.f)
        .SetEase(Ease::Linear);
    f = 2.f;  // changed before the tween begins: it starts from here
    // The delayed float is halfway, 2 + 0.5 * (3 - 2) = 2.5. The others are three quarters
    // through: v3.y is 1 + 0.75 * 4 = 4, v3.z is 1 - 0.75 * 2 = -0.5, and the colour falls from 1
    // to 0.25.
    Run(0.75);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_FLOAT_EQ(v2.x, 1.5f);
    EXPECT_FLOAT_EQ(v2.y, -1.5f);
    EXPECT_FLOAT_EQ(v3.x, 2.5f);
    EXPECT_FLOAT_EQ(v3.y, 4.f);
    EXPECT_FLOAT_EQ(v3.z, -0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    Run(0.5);
    EXPECT_EQ(f, 3.f);
    EXPECT_EQ(v2, Vec2(2, -2));
    EXPECT_EQ(c, Color::Clear());
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(TweenKinds, ScaleXAndScaleYLeaveTheOtherAxesAlone) {
    // The axes start at different values, so a tween that scaled uniformly or reset the other axes
    // to 1 would fail the comparison. Halfway, x goes from 2 to 3 on a, and y from 3 to 2 on b.
    a->GetTransform().SetLocalScale({2, 3, 1});
    b->GetTransform().SetLocalScale({2, 3, 1});
    ScaleX(*a, 4.f, 0.5f).SetEase(Ease::Linear);
    ScaleY(*b, 1.f, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_EQ(a->GetTransform().LocalScale(), Vec3(3, 3, 1));
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(2, 2, 1));
    Run(0.25);
    EXPECT_EQ(a->GetTransform().LocalScale(), Vec3(4, 3, 1));
    EXPECT_EQ(b->GetTransform().LocalScale(), Vec3(2, 1, 1));
}

TEST_F(TweenKinds, ASpriteRendererFadesItsColoursAlpha) {
    Ref<gfx::SpriteRenderer> sprite = a->AddComponent<gfx::SpriteRenderer>();
    sprite->SetColor({1.f, 0.5f, 0.25f, 1.f});
    Fade(*a, *sprite, 0.f, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    // Alpha and green both read 0.5 here for different reasons: alpha has fallen halfway from 1,
    // while green started at 0.5 and must not have moved.
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f) << "only the alpha moves";
    Run(0.25);
    EXPECT_EQ(sprite->GetColor().a, 0.f);
}
}  // namespace
}  // namespace eng::tween::testing_tween
