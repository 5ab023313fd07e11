// Template instantiation: build order against Awake/Start and the completion callback, inactive roots,
// placement under a parent, references, nested templates, and what a held template caches.
#include <gtest/gtest.h>

#include <cmath>
#include "AssetsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "support/TempAssetFolder.h"

namespace {

using assets_test::Journal;
using assets_test::JournalHas;
using assets_test::JournalIndex;
using eng::Assets;
using eng::SceneObject;

// Builds scene objects from template files and checks the tree, the order of events and the log.
// Instantiate gives a request that Finish completes and that may call back, while InstantiateNow
// returns the root directly. The recorder components write to one shared Journal, so its order
// shows when objects wake and start relative to the callback. Parsed templates outlive a single
// instantiation and are dropped by UnloadAll.
class AssetsTemplate : public assets_test::AssetsFixture {};

TEST_F(AssetsTemplate, AwakeBeforeCallbackAndCallbackBeforeStart) {
    // The order must not depend on how many frames the load takes, so zero latency has to give the
    // same journal as three frames.
    for (int latency : {0, 1, 3}) {
        SCOPED_TRACE(latency);
        Journal().clear();
        Assets::SetLatencyFrames(latency);
        auto request = Assets::Instantiate("Prefabs/Worker", nullptr, true, [](SceneObject* o) {
            Journal().push_back("callback:" + (o ? o->Name() : std::string("null")));
        });
        Finish(request);
        // Start entries are due only after a further frame, which is why the callback stands
        // between the Awake and Start groups.
        h.RunFrames(1);
        const std::vector<std::string> expected = {"Awake:Worker",    "Awake:Body",   "Awake:Hand",
                                                   "callback:Worker", "Start:Worker", "Start:Body",
                                                   "Start:Hand"};
        EXPECT_EQ(Journal(), expected) << "the hidden hat neither wakes nor starts";
        ASSERT_NE(request->Result(), nullptr);
        Assets::Release(request->Result());
        // Destruction ends with a frame, so the old worker is gone before the next latency is
        // tried.
        h.RunFrames(1);
    }
}

TEST_F(AssetsTemplate, BuildsNamesLayersTagsAndActiveFlags) {
    SceneObject* worker = Assets::InstantiateNow("Prefabs/Worker");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Name(), "Worker");
    EXPECT_EQ(worker->Layer(), eng::Layers::NameToLayer("UI"));
    EXPECT_EQ(worker->Tag(), "Staff");
    EXPECT_EQ(worker->GetTransform().LocalPosition(), (eng::Vec3{1, 2, 0}));
    ASSERT_EQ(worker->Children().size(), 2u);
    EXPECT_EQ(worker->Children()[0]->Name(), "Body");
    EXPECT_TRUE(worker->ActiveInHierarchy());
    const SceneObject& hat = *worker->Children()[1];
    EXPECT_FALSE(hat.ActiveSelf());
    EXPECT_NE(hat.GetComponent<assets_test::Recorder>(), nullptr);
    // Hand is looked up by a path from the root, so this also proves the nesting below Body.
    EXPECT_NE(h.Find<assets_test::LoudRecorder>(*worker, "Body/Hand"), nullptr);
}

TEST_F(AssetsTemplate, InactiveRootWakesAtItsFirstActivation) {
    bool calledBack = false;
    // The callback still comes for an inactive root, and calledBack turns true only if it receives
    // an object.
    auto request = Assets::Instantiate("Prefabs/Sleeper", nullptr, true, [&](SceneObject* o) {
        calledBack = o != nullptr;
        EXPECT_FALSE(JournalHas("Awake:Sleeper"));
    });
    Finish(request);
    h.RunFrames(2);
    ASSERT_TRUE(calledBack);
    SceneObject* sleeper = request->Result();
    ASSERT_NE(sleeper, nullptr);
    EXPECT_FALSE(sleeper->ActiveSelf());
    // Two frames have passed and even the child is silent: an inactive root holds back its whole
    // tree.
    EXPECT_TRUE(Journal().empty());

    sleeper->SetActive(true);
    // SetActive wakes the tree within the call, parent before child; no frame runs in between.
    // Start still waits for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:Sleeper", "Awake:Kid"}));
    h.RunFrames(1);
    EXPECT_TRUE(JournalHas("Start:Kid"));
}

TEST_F(AssetsTemplate, KeepLocalPlacesUnderTheParentOrKeepsTheWorldPose) {
    // Placed.json: position (10, 5), rotation 90, scale (2, 2, 1).
    struct Case {
        bool keepLocal;
        // With keepLocal the local (10, 5) is scaled by 2 to (20, 10), turned 90 degrees to (-10,
        // 20) and moved by (100, 0) to (90, 20). Rotations add, 90 + 90 = 180, and scales
        // multiply, 2 * 2 = 4. Without it the file's values are the world pose, whatever the
        // parent.
        eng::Vec2 worldPosition;
        float worldRotation;
        eng::Vec3 lossyScale;
    };
    // The parent sits at (100, 0), turned 90 degrees, scaled 2.
    const Case cases[] = {
        {true, {100 - 10, 20}, 180.f, {4, 4, 1}},
        {false, {10, 5}, 90.f, {2, 2, 1}},
    };
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({100, 0, 0});
    parent->GetTransform().SetLocalRotation(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepLocal);
        auto request = Assets::Instantiate("Prefabs/Placed", parent, c.keepLocal);
        Finish(request);
        SceneObject* placed = request->Result();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->Parent(), parent);
        const eng::Transform& t = placed->GetTransform();
        EXPECT_NEAR(t.Position().x, c.worldPosition.x, 1e-3);
        EXPECT_NEAR(t.Position().y, c.worldPosition.y, 1e-3);
        // Brings the angle into 0 to 360, so that -180 and 180 compare as the same turn: (-180 +
        // 360) mod 360 = 180.
        EXPECT_NEAR(std::fmod(t.Rotation() + 360.f, 360.f), c.worldRotation, 1e-3);
        EXPECT_NEAR(t.LossyScale().x, c.lossyScale.x, 1e-4);
        EXPECT_NEAR(t.LossyScale().y, c.lossyScale.y, 1e-4);
    }
}

TEST_F(AssetsTemplate, PathReferencesResolveBeforeAwake) {
    SceneObject* root = Assets::InstantiateNow("Prefabs/Probe");
    ASSERT_NE(root, nullptr) << assets_test::LastLogLine(h.Log());
    auto* probe = root->GetComponent<assets_test::Probe>();
    ASSERT_NE(probe, nullptr);
    SceneObject* hand = &root->GetTransform().Find("Body/Hand")->GetSceneObject();
    EXPECT_EQ(probe->target.Get(), hand);
    // The target alone would also look right if it were filled in after Awake; the name noted
    // during Awake shows that it was there in time.
    EXPECT_EQ(probe->seenInAwake, "Hand");
    EXPECT_EQ(probe->recorder.Get(), hand->GetComponent<assets_test::LoudRecorder>())
        << "'#TestRecorder' matches a subclass";
    EXPECT_EQ(probe->peer.Get(), probe) << "'.' is the template root";
    // The size is asserted, not just expected, since the lines below index into the list.
    ASSERT_EQ(probe->marks.size(), 3u);
    EXPECT_EQ(probe->marks[0]->Name(), "Later") << "a reference may point forward in the file";
    EXPECT_EQ(probe->marks[1]->Name(), "Body");
    EXPECT_EQ(probe->marks[2].Get(), root);
    EXPECT_FLOAT_EQ(probe->speed, 4.f);
    EXPECT_EQ(probe->count, -3);
    EXPECT_EQ(probe->mood, assets_test::Mood::Busy);
    EXPECT_EQ(probe->stats.hp, 42);
    EXPECT_EQ(probe->price.cents, 1234);
}

TEST_F(AssetsTemplate, TemplateRefsInstantiateLater) {
    SceneObject* root = Assets::InstantiateNow("Prefabs/Probe");
    ASSERT_NE(root, nullptr);
    eng::TemplateRef spawn = root->GetComponent<assets_test::Probe>()->spawn;
    EXPECT_EQ(spawn.address, "Prefabs/Worker");
    // A TemplateRef carries an address, so it can be copied out of the component and instantiated
    // like a path, here under the probe's own root.
    auto request = Assets::Instantiate(spawn, root);
    Finish(request);
    ASSERT_NE(request->Result(), nullptr);
    EXPECT_EQ(request->Result()->Name(), "Worker");
    EXPECT_EQ(request->Result()->Parent(), root);
}

TEST_F(AssetsTemplate, NestedTemplatesTakeOverridesAndResolveOuterPaths) {
    SceneObject* shop = Assets::InstantiateNow("Prefabs/Nest");
    ASSERT_NE(shop, nullptr) << assets_test::LastLogLine(h.Log());
    ASSERT_EQ(shop->Children().size(), 2u);
    const SceneObject& clerk = *shop->Children()[0];
    // Both children come from the Worker template. The clerk overrides name and position, while
    // the spare keeps the name but is inactive.
    const SceneObject& spare = *shop->Children()[1];
    EXPECT_EQ(clerk.Name(), "Clerk");
    EXPECT_EQ(clerk.GetTransform().LocalPosition(), (eng::Vec3{5, 0, 0}));
    EXPECT_EQ(clerk.Tag(), "Staff") << "keys not overridden keep the nested template's values";
    EXPECT_EQ(spare.Name(), "Worker");
    EXPECT_FALSE(spare.ActiveSelf());
    EXPECT_TRUE(JournalHas("Awake:Clerk")) << "the nested root wakes under its overridden name";
    // The spare is the only object left with this name and it is inactive, so such an entry would
    // mean that the clerk woke before its name was overridden.
    EXPECT_FALSE(JournalHas("Awake:Worker"));

    auto* probe = shop->GetComponent<assets_test::Probe>();
    ASSERT_NE(probe, nullptr);
    // The outer probe's reference reaches through the nested root to an object that only the inner
    // template describes.
    EXPECT_EQ(probe->target.Get(), &clerk.GetTransform().Find("Body/Hand")->GetSceneObject());
    EXPECT_EQ(probe->recorder.Get(), clerk.GetComponent<assets_test::Recorder>());
}

TEST_F(AssetsTemplate, ReleaseDestroysAndSaysWhetherTheLoaderMadeIt) {
    SceneObject* instance = Assets::InstantiateNow("Prefabs/Worker");
    SceneObject* plain = SceneObject::Create("Plain");
    eng::Ref<SceneObject> instanceRef(instance), plainRef(plain);
    EXPECT_TRUE(Assets::Release(instance));
    // False tells that the object did not come from a template; it is destroyed all the same, as
    // the reference below shows.
    EXPECT_FALSE(Assets::Release(plain));
    // Destruction shows in two steps: IsAlive turns false at once, and IsNull is expected after
    // the next frame.
    EXPECT_FALSE(instanceRef.IsAlive());
    EXPECT_FALSE(plainRef.IsAlive());
    h.RunFrames(1);
    EXPECT_TRUE(instanceRef.IsNull());
    EXPECT_TRUE(plainRef.IsNull());
}

TEST_F(AssetsTemplate, ParentDestroyedBeforeCompletionDropsTheInstance) {
    SceneObject* parent = SceneObject::Create("Parent");
    bool called = false;
    // Starts as a non-null marker that is never dereferenced, so that a null afterwards proves the
    // callback wrote it.
    SceneObject* got = reinterpret_cast<SceneObject*>(1);
    auto request = Assets::Instantiate("Prefabs/Worker", parent, true, [&](SceneObject* o) {
        called = true;
        got = o;
    });
    // The parent goes between the request and its completion. The callback must still run, with
    // null, so that a caller waiting for it isn't left hanging.
    parent->Destroy();
    Finish(request);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(request->Result(), nullptr);
    // The worker must not survive as an object without its parent either.
    EXPECT_EQ(SceneObject::Find("Worker", true), nullptr);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Warning, "parent was destroyed"));
}

TEST_F(AssetsTemplate, ParsedTemplatesAreHeldUntilUnloadAll) {
    testing_support::TempAssetFolder assets;
    assets.Add("Box", R"({"name": "Box"})");
    auto init = assets.Mount();
    Finish(init);
    ASSERT_TRUE(init->Succeeded()) << init->Error();

    ASSERT_NE(Assets::InstantiateNow("Box"), nullptr);
    // Breaking the file on disk tells the two sources apart: an instance can now come only from
    // the held tree, and a null after UnloadAll means that the file was read again.
    assets.Write("Box.json", "{ broken");
    EXPECT_NE(Assets::InstantiateNow("Box"), nullptr) << "the parsed tree is held per address";
    Assets::UnloadAll();
    EXPECT_EQ(Assets::InstantiateNow("Box"), nullptr);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "Box.json: parse error"));
}

}  // namespace
