// A message by method name to the components of one object.
#include "Game/Shell/ObjectMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"

namespace {

// Checks sending a method call by name to one object's components, using listeners that write down
// what they receive. The fixture registers each class and its methods in the component registry,
// and each test then builds an object, sends "Pause" and compares the returned receiver count with
// what the listeners recorded. The registration has to come before the sends, since the classes
// state there which methods can be called by name.
class PauseListener : public eng::Component {
  public:
    void Pause(bool value) { received += value ? "T" : "F"; }
    std::string received;
};
// Registered below without a method of its own, so a "Pause" can reach it only through the
// registration of its base.
class OtherPauseListener : public PauseListener {};
class NamedListener : public eng::Component {
  public:
    // Same method name as in PauseListener but with a string parameter, so a bool sent as "Pause"
    // does not fit it.
    void Pause(std::string value) { received = std::move(value); }
    std::string received;
};
class Bystander : public eng::Component {};

class ObjectMessageTest : public testing::Test {
  protected:
    void SetUp() override {
        eng::ComponentRegistry::Register<PauseListener>("ObjectMessageTest.PauseListener")
            .Method("Pause", &PauseListener::Pause);
        eng::ComponentRegistry::Register<OtherPauseListener>("ObjectMessageTest.OtherPauseListener");
        eng::ComponentRegistry::Register<NamedListener>("ObjectMessageTest.NamedListener")
            .Method("Pause", &NamedListener::Pause);
        eng::ComponentRegistry::Register<Bystander>("ObjectMessageTest.Bystander");
    }
    testing_support::Harness harness;
};

// Every component whose class (or a base of it) registered the method receives it; others ignore it.
TEST_F(ObjectMessageTest, ReachesEveryComponentWithTheMethod) {
    eng::SceneObject* object = eng::SceneObject::Create("Target");
    auto* first = object->AddComponent<PauseListener>();
    object->AddComponent<Bystander>();
    auto* second = object->AddComponent<OtherPauseListener>();
    // The count covers the two listeners and leaves out the Bystander between them, which does not
    // stop the send from reaching the later component.
    EXPECT_EQ(ObjectMessage::Send(*object, "Pause", true), 2);
    EXPECT_EQ(ObjectMessage::Send(*object, "Pause", false), 2);
    EXPECT_EQ(first->received, "TF");
    EXPECT_EQ(second->received, "TF");
}

TEST_F(ObjectMessageTest, AnObjectWithoutReceiversIsNoError) {
    eng::SceneObject* object = eng::SceneObject::Create("Target");
    object->AddComponent<Bystander>();
    EXPECT_EQ(ObjectMessage::Send(*object, "Pause", true), 0);
    EXPECT_EQ(ObjectMessage::Send(*object, "NoSuchMethod"), 0);
}

// A receiver that takes another argument is the sender's error, found before anyone is called.
TEST_F(ObjectMessageTest, AWrongArgumentThrowsBeforeAnyCall) {
    eng::SceneObject* object = eng::SceneObject::Create("Target");
    auto* flag = object->AddComponent<PauseListener>();
    auto* named = object->AddComponent<NamedListener>();
    EXPECT_THROW(ObjectMessage::Send(*object, "Pause", true), std::invalid_argument);
    // This listener would accept the bool and was added before the mismatching one, so its empty
    // record shows that arguments are checked for all receivers first.
    EXPECT_EQ(flag->received, "");
    EXPECT_EQ(named->received, "");
}

}  // namespace
