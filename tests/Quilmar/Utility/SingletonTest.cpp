/*
 * Checks how a component singleton finds, creates and forgets its instance. GetInstance only reads
 * the stored reference, while Instance searches for an object with the class's name and creates
 * one if there is none. The reference is static and outlives a test, so the fixture clears it
 * before and after each one.
 */
#include "Quilmar/Utility/Singleton.h"

#include <gtest/gtest.h>
#include "engine/core/Scene.h"
#include "support/Harness.h"

namespace {

class RootThing : public Quilmar::Singleton<RootThing> {
  public:
    // Clears the reference alone; the object it pointed to is not destroyed.
    static void Forget() { instance.Reset(); }
};

// Looks at root objects only, which is enough because the objects counted here are created without
// a parent.
int CountObjectsNamed(std::string_view name) {
    int count = 0;
    eng::SceneManager::ForEachRoot([&](eng::SceneObject& root) { count += root.Name() == name ? 1 : 0; });
    return count;
}

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override { RootThing::Forget(); }
    void TearDown() override { RootThing::Forget(); }
    testing_support::Harness h;
};

TEST_F(SingletonTest, CreatesOneObjectNamedAfterTheClassAndReturnsItAgain) {
    EXPECT_EQ(RootThing::GetInstance(), nullptr);
    RootThing* first = RootThing::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject().Name(), "RootThing");
    EXPECT_EQ(RootThing::Instance(), first);
    EXPECT_EQ(RootThing::GetInstance(), first);
    EXPECT_EQ(CountObjectsNamed("RootThing"), 1);
    EXPECT_TRUE(first->GetSceneObject().GetScene()->IsPersistent());
}

TEST_F(SingletonTest, FindsAnExistingObjectByNameAndItsComponent) {
    eng::SceneObject* existing = eng::SceneObject::Create("RootThing");
    RootThing* component = existing->AddComponent<RootThing>();
    EXPECT_EQ(RootThing::Instance(), component);
    EXPECT_EQ(CountObjectsNamed("RootThing"), 1);
}

// The name search succeeds, so no second object is made, and the missing component is not added;
// the caller gets null.
TEST_F(SingletonTest, AnObjectOfThatNameWithoutTheComponentGivesNothing) {
    eng::SceneObject::Create("RootThing");
    EXPECT_EQ(RootThing::Instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("RootThing"), 1);
}

TEST_F(SingletonTest, SurvivesASceneLoad) {
    // An empty builder that reports success lets the scene load go through without content. It is
    // static as well, so the end of the test takes it out again.
    eng::SceneManager::SetBuilder([](const std::string&, std::string*) { return true; });
    RootThing* first = RootThing::Instance();
    eng::SceneObject::Create("SceneLocal");
    bool loaded = false;
    eng::SceneManager::LoadScene("Empty", [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 10));
    h.RunFrames(1);
    EXPECT_EQ(eng::SceneObject::Find("SceneLocal"), nullptr);
    EXPECT_EQ(RootThing::Instance(), first);
    EXPECT_EQ(CountObjectsNamed("RootThing"), 1);
    eng::SceneManager::SetBuilder({});
}

TEST_F(SingletonTest, ADestroyedInstanceIsAbsentAndTheNextReadSearchesAgain) {
    RootThing* first = RootThing::Instance();
    first->GetSceneObject().Destroy();
    EXPECT_EQ(RootThing::GetInstance(), nullptr);  // already while the destroy is pending
    // The frame completes the pending destroy; the count of 1 below then shows that the old object
    // is gone and one new object has replaced it.
    h.RunFrames(1);
    RootThing* second = RootThing::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountObjectsNamed("RootThing"), 1);
}

TEST_F(SingletonTest, DestroyClearsTheStoredInstance) {
    RootThing* first = RootThing::Instance();
    // Taken before the destroy, because the object can no longer be reached through the component
    // afterwards.
    eng::Ref<eng::SceneObject> object(&first->GetSceneObject());
    first->Destroy();
    EXPECT_EQ(RootThing::GetInstance(), nullptr);
    h.RunFrames(1);
    ASSERT_TRUE(object);  // the component goes, its object stays
    EXPECT_EQ(object->GetComponent<RootThing>(), nullptr);
    EXPECT_EQ(RootThing::Instance(), nullptr);  // found by name again, without the component
}

}  // namespace
