// Scene loads through SceneManager: they replace the active scene's objects, keep DontDestroyOnLoad ones,
// never complete inside the call, and wake the new objects before the completion callback.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using assets_test::JournalHas;
using eng::Assets;
using eng::Ref;
using eng::SceneObject;

class AssetsSceneLoad : public assets_test::AssetsFixture {};

TEST_F(AssetsSceneLoad, ReplacesSceneObjectsAndKeepsPersistentOnes) {
    struct Case {
        int latency;
        int frames;  // frames until the load completes
    };
    // Latency 0 and latency 1 both take one frame, because a load never finishes inside the call;
    // from there the frame count follows the latency, 3 for 3.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.latency);
        // The journal outlives a pass of the loop, and an "Awake:Counter" left from the previous
        // one would satisfy the check in the callback.
        assets_test::Journal().clear();
        Assets::SetLatencyFrames(c.latency);
        Ref<SceneObject> old(SceneObject::Create("Old"));
        SceneObject* keeper = SceneObject::Create("Keeper");
        // Only the parent is marked to persist, so this child shows that the whole subtree is
        // kept.
        SceneObject::Create("KeeperChild", keeper);
        keeper->DontDestroyOnLoad();
        Ref<SceneObject> keeperRef(keeper);

        bool loaded = false, awakeBeforeCallback = false;
        auto request = Assets::LoadScene("Scenes/Shop", [&](bool ok) {
            loaded = ok;
            SceneObject* counter = SceneObject::Find("Counter");
            // Pins the moment of the callback: the new objects have run Awake, but Start has not
            // run yet.
            awakeBeforeCallback = counter && JournalHas("Awake:Counter") && JournalHas("Awake:Hand") &&
                                  !JournalHas("Start:Counter");
        });
        EXPECT_FALSE(request->IsDone()) << "never inside the call";
        EXPECT_FALSE(loaded);
        int frames = 0;
        // The limit of 20 frames turns a load that never completes into a failed check instead of
        // an endless loop.
        while (!request->IsDone() && frames < 20) {
            h.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(awakeBeforeCallback);

        EXPECT_TRUE(old.IsNull()) << "the previous scene's objects are gone";
        ASSERT_TRUE(keeperRef.IsAlive());
        EXPECT_NE(SceneObject::Find("KeeperChild"), nullptr);
        const auto& roots = eng::SceneManager::ActiveScene().Roots();
        // Keeper is alive but not counted here; the active scene's roots are just the two loaded
        // objects.
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0]->Name(), "Counter");
        EXPECT_EQ(roots[1]->Name(), "Clerk");
        EXPECT_NE(roots[1]->GetTransform().Find("Body/Hand"), nullptr);
        // A scene load would not remove the keeper, so it is destroyed by hand before the next
        // pass. The same frame that frees it also lets the new Counter run Start.
        keeperRef->Destroy();
        h.RunFrames(1);
        EXPECT_TRUE(JournalHas("Start:Counter"));
    }
}

TEST_F(AssetsSceneLoad, ABrokenSceneFailsWithOneLineAndBuildsNothing) {
    // Starts as true so that false at the end proves the callback was called.
    bool result = true;
    auto request = Assets::LoadScene("Scenes/Broken", [&](bool ok) { result = ok; });
    Finish(request);
    h.RunFrames(1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(request->Succeeded());
    ASSERT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    // The bad value is in the second object, index 1, and still nothing of the scene may be left
    // behind.
    EXPECT_TRUE(h.Log().Contains("Scenes/Broken.json: /objects/1/components/0/speed: expected number"));
    EXPECT_NE(request->Error().find("/objects/1/components/0/speed"), std::string::npos);
    EXPECT_EQ(SceneObject::Find("Doomed", true), nullptr);
    EXPECT_TRUE(eng::SceneManager::ActiveScene().Roots().empty());
    EXPECT_FALSE(JournalHas("Awake:Doomed")) << "nothing of a broken scene wakes";
}

}  // namespace
