/*
 * Checks a pool that loads component instances from a template and hands them out through
 * callbacks. Init requests the pre-made instances, Get serves an idle one at once or queues the
 * request and loads five more, and Return makes an instance idle again. Loads arrive on later
 * frames, so the tests run frames between asking and checking. Instances live under the given
 * parent object whether idle or in use.
 */
#include "Quilmar/Utility/ObjectPool.h"

#include <gtest/gtest.h>
#include <set>
#include "engine/assets/ComponentRegistry.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

// An empty component; registering it by name lets the JSON template create it.
class PoolProbe : public eng::Component {};

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::ComponentRegistry::Register<PoolProbe>("PoolProbe");
        assets.Add("Probe", R"({"name": "Probe", "components": [{"type": "PoolProbe"}]})");
        assets.Add("Bare", R"({"name": "Bare"})");
        // One frame of latency keeps loads from arriving within the call, which lets the tests
        // observe requests that are still waiting.
        assets.Mount(1);
        h.RunFrames(1);
        parent = eng::SceneObject::Create("Stage");
    }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    eng::SceneObject* parent = nullptr;
    ObjectPool<PoolProbe> pool;
};

TEST_F(ObjectPoolTest, ServesThePreMadeCountAtOnceThenGrowsByFive) {
    pool.Init({"Probe"}, parent, 40);
    h.RunFrames(2);
    ASSERT_EQ(pool.IdleCount(), 40u);
    for (const auto& child : parent->Children())
        EXPECT_FALSE(child->ActiveSelf());  // idle instances are inactive

    std::vector<PoolProbe*> handed;
    for (int i = 0; i < 40; ++i) {
        size_t before = handed.size();
        pool.Get([&](PoolProbe* p) { handed.push_back(p); });
        ASSERT_EQ(handed.size(), before + 1) << "served within the call";
        EXPECT_TRUE(handed.back()->GetSceneObject().ActiveSelf());
    }
    PoolProbe* late = nullptr;
    // The 41st request finds no idle instance and starts a growth of five. One of them goes to
    // this request, leaving 4 idle and 40 + 5 = 45 children in all.
    pool.Get([&](PoolProbe* p) { late = p; });
    EXPECT_EQ(late, nullptr);
    h.RunFrames(2);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->GetSceneObject().ActiveSelf());
    EXPECT_EQ(&late->GetSceneObject().Parent()->GetTransform(), &parent->GetTransform());
    EXPECT_EQ(pool.IdleCount(), 4u);
    EXPECT_EQ(parent->Children().size(), 45u);
}

TEST_F(ObjectPoolTest, AReturnedInstanceIsHandedOutAgainFirst) {
    pool.Init({"Probe"}, parent, 1);
    h.RunFrames(2);
    PoolProbe* first = nullptr;
    pool.Get([&](PoolProbe* p) { first = p; });
    ASSERT_NE(first, nullptr);
    pool.Return(first);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    PoolProbe* again = nullptr;
    // No frame runs before the check, so the instance can only come from the idle ones and not
    // from a new load.
    pool.Get([&](PoolProbe* p) { again = p; });
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetSceneObject().ActiveSelf());
}

// Each of the seven requests starts its own growth, although the first five instances would nearly
// do: 7 * 5 = 35 are made, 7 handed out and 28 stay idle.
TEST_F(ObjectPoolTest, EveryWaitingRequestIsServedInOrder) {
    pool.Init({"Probe"}, parent, 0);
    std::vector<int> served;
    std::vector<PoolProbe*> instances;
    for (int i = 0; i < 7; ++i)
        pool.Get([&, i](PoolProbe* p) {
            served.push_back(i);
            instances.push_back(p);
        });
    EXPECT_EQ(pool.WaitingCount(), 7u);
    h.RunFrames(3);
    EXPECT_EQ(served, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::set<PoolProbe*>(instances.begin(), instances.end()).size(), 7u);  // each its own instance
    EXPECT_EQ(pool.WaitingCount(), 0u);
    EXPECT_EQ(pool.IdleCount(), 35u - 7u);  // seven growths of five
}

TEST_F(ObjectPoolTest, AGetDuringPreInstantiationWaitsForFiveArrivalsOfEitherBatch) {
    pool.Init({"Probe"}, parent, 40);
    PoolProbe* got = nullptr;
    pool.Get([&](PoolProbe* p) { got = p; });
    // The request waits for five arrivals, and those of the pre-made batch count too. It therefore
    // gets the first child of the parent; 40 + 5 - 1 = 44 remain idle.
    EXPECT_EQ(pool.LoadWaitCount(), 5);
    h.RunFrames(2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetSceneObject().Parent()->Children().front().get(),
              &got->GetSceneObject());  // the oldest
    EXPECT_EQ(pool.IdleCount(), 44u);
}

// Without a template a request is refused and not queued, since no arrival could ever serve it.
// With a template that lacks the component, the loaded objects never become idle instances.
TEST_F(ObjectPoolTest, APoolWithoutATemplateOrComponentSaysSo) {
    ObjectPool<PoolProbe> bare;
    bare.Init({}, parent, 3);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "no template"));
    bool served = false;
    bare.Get([&](PoolProbe*) { served = true; });
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "without a template"));
    EXPECT_EQ(bare.WaitingCount(), 0u);

    ObjectPool<PoolProbe> wrong;
    wrong.Init({"Bare"}, parent, 2);
    h.RunFrames(2);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "template 'Bare' has no PoolProbe"));
    EXPECT_EQ(wrong.IdleCount(), 0u);
    EXPECT_FALSE(served);
}

TEST_F(ObjectPoolTest, ArrivalsAfterThePoolIsGoneAreIgnored) {
    {
        // The pool is destroyed with three loads under way. They still create their objects under
        // the parent, but their arrival must not touch the dead pool.
        ObjectPool<PoolProbe> shortLived;
        shortLived.Init({"Probe"}, parent, 3);
    }
    h.RunFrames(2);  // the loader still delivers; nothing dangles
    EXPECT_EQ(parent->Children().size(), 3u);
}

}  // namespace
