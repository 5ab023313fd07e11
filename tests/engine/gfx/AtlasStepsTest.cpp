// Atlases made a few sprites per frame (eng::Assets::SetStepsPerFrame): templates, nested templates and
// scenes that name an atlas wait until it is made, an atlas asked for at once in the meantime is finished
// at once, and an atlas that cannot be read holds nothing back.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using eng::Assets;
using eng::gfx::SpriteAtlas;

// Five sprites, so seven steps: one per sprite, one to pack the page and one to upload it (nothing to
// upload to here), the last two a frame each.
constexpr const char* kDots = R"({"type": "SpriteAtlas", "sprites": {
    "D1": {"shape": "circle", "color": "#FF0000", "size": [8, 8]},
    "D2": {"shape": "circle", "color": "#00FF00", "size": [8, 8]},
    "D3": {"shape": "rect", "color": "#0000FF", "size": [4, 8]},
    "D4": {"shape": "roundrect", "color": "#FFFF00", "radius": 2, "size": [8, 4]},
    "D5": {"shape": "rect", "color": "#FFFFFF", "size": [2, 2]}}})";
constexpr int kDotsSteps = 7;

class AtlasSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::RegisterEngineComponents();
        assets.Add("Art/Dots", kDots);
        assets.Add("Art/Broken", R"({"type": "SpriteAtlas", "sprites": )");
        assets.Add("Prefabs/Inner", R"({"name": "Inner", "components": [
            {"type": "SpriteRenderer", "sprite": "Art/Dots#D3"}]})");
        // The atlas is named only by the nested template.
        assets.Add("Prefabs/Outer", R"({"name": "Outer", "children": [{"template": "Prefabs/Inner"}]})");
        assets.Add("Prefabs/BrokenDot", R"({"name": "BrokenDot", "components": [
            {"type": "SpriteRenderer", "sprite": "Art/Broken#D1"}]})");
        assets.Add("Scenes/Dots", R"({"type": "Scene", "objects": [{"name": "Dot", "components": [
            {"type": "SpriteRenderer", "sprite": {"atlas": "Art/Dots", "name": "D5"}}]}]})");
        assets.Mount();
        h.RunFrames(1);
    }
    void TearDown() override { Assets::SetStepsPerFrame(0); }

    // Frames run until `done()`, at most 50.
    template <class Done>
    int FramesUntil(Done done) {
        int frames = 0;
        while (!done() && frames < 50) {
            h.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Frames until an instantiation of `address` completes, the atlas made afresh; its root kept in `root`.
    int FramesToInstantiate(const std::string& address, int steps, eng::SceneObject** root = nullptr) {
        Assets::Release("Art/Dots");
        Assets::SetStepsPerFrame(steps);
        auto request = Assets::Instantiate(address);
        const int frames = FramesUntil([&] { return request->IsDone(); });
        if (root) *root = request->Result();
        return frames;
    }

    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = false}};
    testing_support::TempAssetFolder assets;
};

const eng::gfx::SpritePtr& SpriteOf(eng::SceneObject* object) {
    static const eng::gfx::SpritePtr none;
    if (!object) return none;
    auto* renderer = object->GetComponentInChildren<eng::gfx::SpriteRenderer>();
    return renderer ? renderer->GetSprite() : none;
}

TEST_F(AtlasSteps, ATemplateWaitsUntilTheAtlasItsNestedTemplateNamesIsMade) {
    const int atOnce = FramesToInstantiate("Prefabs/Outer", 0);
    struct Case {
        int steps;
        int extraFrames;  // beyond the frames of a load that makes the atlas at once
    };
    // The sprites at `steps` a frame, then the packing and the upload alone in a frame each.
    const Case cases[] = {{1, kDotsSteps}, {2, 3 + 2}, {4, 2 + 2}, {kDotsSteps, 1 + 2}, {100, 1 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        eng::SceneObject* root = nullptr;
        EXPECT_EQ(FramesToInstantiate("Prefabs/Outer", c.steps, &root), atOnce + c.extraFrames);
        const eng::gfx::SpritePtr& sprite = SpriteOf(root);
        ASSERT_NE(sprite, nullptr) << "the nested renderer found its sprite in the made atlas";
        EXPECT_EQ(sprite->source.w, 4);
        EXPECT_EQ(sprite->source.h, 8);
        if (root) root->Destroy();
    }
}

TEST_F(AtlasSteps, AnAtlasAskedForAtOnceWhileBeingMadeIsFinishedAtOnce) {
    Assets::SetStepsPerFrame(1);
    auto request = Assets::Instantiate("Prefabs/Outer");
    h.RunFrames(3);  // the atlas is read and two of its sprites are made
    ASSERT_FALSE(request->IsDone());
    auto atlas = Assets::LoadNow<SpriteAtlas>("Art/Dots");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Size(), 5u) << "every sprite, not only those made so far";
    EXPECT_EQ(FramesUntil([&] { return request->IsDone(); }), 1) << "nothing is left to wait for";
    EXPECT_EQ(Assets::LoadNow<SpriteAtlas>("Art/Dots"), atlas) << "made once, then held";
}

TEST_F(AtlasSteps, AQueuedAtlasLoadAndASceneNamingOneAreMadeInSteps) {
    Assets::SetStepsPerFrame(2);
    auto load = Assets::Load<SpriteAtlas>("Art/Dots");
    EXPECT_EQ(FramesUntil([&] { return load->IsDone(); }), 1 + 3 + 2);
    ASSERT_NE(load->Result(), nullptr);
    EXPECT_EQ(load->Result()->Size(), 5u);

    Assets::Release("Art/Dots");
    bool loaded = false;
    Assets::LoadScene("Scenes/Dots", [&](bool ok) { loaded = ok; });
    const int frames = FramesUntil([&] { return loaded; });
    EXPECT_EQ(frames, 1 + 3 + 2);
    eng::SceneObject* dot = nullptr;
    eng::SceneManager::ForEachRoot([&](eng::SceneObject& o) {
        if (o.Name() == "Dot") dot = &o;
    });
    ASSERT_NE(SpriteOf(dot), nullptr);
    EXPECT_EQ(SpriteOf(dot)->source.w, 2);
}

TEST_F(AtlasSteps, AnAtlasThatCannotBeReadHoldsNothingBackAndIsReportedOnce) {
    const int atOnce = FramesToInstantiate("Prefabs/Outer", 0);
    h.Log().Clear();
    Assets::SetStepsPerFrame(2);
    auto request = Assets::Instantiate("Prefabs/BrokenDot");
    EXPECT_EQ(FramesUntil([&] { return request->IsDone(); }), atOnce);
    ASSERT_NE(request->Result(), nullptr) << "the object is built without its sprite";
    EXPECT_EQ(SpriteOf(request->Result()), nullptr);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1) << "the build's own line, not one more from the wait";
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "Art/Broken.json"));
}

}  // namespace
