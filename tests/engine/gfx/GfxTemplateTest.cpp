// The rendering components read their fields from templates, by their registered names.
#include <gtest/gtest.h>
#include "GfxTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

// Works on templates written into a temporary folder instead of the repository's assets, so the
// expected values sit beside the tests that use them.
class GfxTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.Add("Art/Tiles", R"({"type": "SpriteAtlas", "pixelsPerUnit": 32,
            "sprites": {"Red": {"shape": "rect", "color": "#FF0000", "size": [64, 32], "pivot": [0.5, 0]}}})");
        assets.Add("Prefabs/Stall", R"({"name": "Stall", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#102030"},
            {"type": "SpriteRenderer", "sprite": "Art/Tiles#Red", "color": "#FFFFFF80", "flipX": true,
             "orderInLayer": 7, "ySort": false, "drawMode": "Sliced", "size": [3, 2]},
            {"type": "ParticleSystem", "rate": 4, "bursts": [{"time": 0.5, "count": 9}], "maxParticles": 12,
             "playOnAwake": false, "startColor": "#00FF00", "seed": 3}]})");
        assets.Add("Prefabs/BadSprite",
                   R"({"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "NoHash"}]})");
        eng::gfx::RegisterGfxComponents();
        assets.Mount();
        // Drops whatever registering and mounting logged, so a test sees only the lines its own
        // instantiation causes.
        h.Log().Clear();
    }

    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    testing_support::TempAssetFolder assets;
};

TEST_F(GfxTemplates, FieldsArriveOnTheComponents) {
    eng::SceneObject* stall = eng::Assets::InstantiateNow("Prefabs/Stall");
    // The first log line usually says why loading failed. The empty check matters because front()
    // on an empty list is undefined.
    ASSERT_NE(stall, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().front().text);

    auto* cam = stall->GetComponent<eng::gfx::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 4.5f);
    // The last two hex digits of #102030 are blue: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(cam->BackgroundColor().b, 0x30 / 255.f, 1e-4f);
    // The camera is found as the main one through the template's MainCamera tag.
    EXPECT_EQ(eng::gfx::Camera::Main(), cam);

    auto* sprite = stall->GetComponent<eng::gfx::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // 64 x 32 px at 32 px per unit makes 2 x 1 units.
    EXPECT_EQ(sprite->GetSprite()->WorldSize(), (eng::Vec2{2, 1}));
    // The trailing 80 in #FFFFFF80 is the alpha in hex, 128 of 255.
    EXPECT_NEAR(sprite->GetColor().a, 128 / 255.f, 1e-4f);
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->SortingOrder(), 7);
    EXPECT_FALSE(sprite->YSort());
    EXPECT_EQ(sprite->GetDrawMode(), eng::gfx::SpriteRenderer::DrawMode::Sliced);
    // In Sliced mode the bounds follow the component's own size, 3 wide, and not the sprite's 2.
    // With the pivot at the bottom the box starts at y 0; a centred pivot would put it at -1 for
    // the height of 2.
    const eng::gfx::Rect bounds = sprite->Bounds();
    EXPECT_FLOAT_EQ(bounds.w, 3.f);
    EXPECT_FLOAT_EQ(bounds.y, 0.f) << "pivot at the bottom";

    auto* particles = stall->GetComponent<eng::gfx::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->IsPlaying());
    ASSERT_EQ(particles->Config().bursts.size(), 1u);
    EXPECT_EQ(particles->Config().bursts[0].count, 9);
    // The template turns play on awake off, so nothing is emitted until this call. Half a second
    // at rate 4 gives 2 particles, and the burst of 9 set for 0.5 s already counts in the step
    // that ends there: 11. The next half second would add 2 more, making 13, and the limit holds
    // it at 12.
    particles->Play();
    particles->Simulate(0.5f);
    EXPECT_EQ(particles->ParticleCount(), 2 + 9);
    particles->Simulate(0.5f);
    EXPECT_EQ(particles->ParticleCount(), 12) << "capped by maxParticles";
}

TEST_F(GfxTemplates, AMalformedSpriteFieldIsALoadError) {
    // One malformed field refuses the whole prefab: the result is null, not an object with its
    // sprite left out.
    EXPECT_EQ(eng::Assets::InstantiateNow("Prefabs/BadSprite"), nullptr);
    // The error must tell an author both the form that was expected and, in the next check, the
    // file to mend.
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "AtlasAddress#SpriteName"));
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "BadSprite.json"));
}

}  // namespace
