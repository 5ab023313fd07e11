// When trigger and collision events arrive, and who hears them, as things appear, vanish, teleport and
// switch around a mover standing still. Each row builds a scene, runs cues before given steps and
// compares what "Mover" and "Area" heard (see EventLog for the "@step" / "!step" notation).
#include <functional>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using eng::SceneObject;
using eng::Vec2;
using eng::physics::BodyType;
using eng::physics::BoxCollider2D;
using eng::physics::CircleCollider2D;
using eng::physics::Rigidbody2D;

// An action to run just before the step with this number, counting from 1. It looks its objects up
// by name when it runs, because the table is built before any scene exists.
struct Cue {
    int beforeStep;
    std::function<void()> act;
};

// One row of the table. The two lists are compared whole, so an extra, missing, repeated or
// misplaced event fails the row, and an empty list would mean that side hears nothing.
struct Scenario {
    const char* name;
    std::function<void(PhysicsTest&)> build;
    std::vector<Cue> cues;
    int steps;
    std::vector<std::string> moverHears;
    std::vector<std::string> areaHears;
};
// Lets GoogleTest show the row's name when a scenario fails, since it cannot print the functions
// inside.
void PrintTo(const Scenario& p, std::ostream* os) {
    *os << p.name;
}

// The common starting scene: a circle of radius 0.5 at the centre of a 2 x 2 trigger, so they
// overlap from step 1 with room to spare.
void MoverInsideArea(PhysicsTest& t) {
    t.Area("Area", {0, 0});
    t.Mover("Mover", {0, 0});
}

// Fetches a component of a named object for a cue. The result is dereferenced unchecked, so a row
// may only ask for a component its scene has given that object.
template <class C>
C& ComponentOf(const char* name) {
    return *PhysicsTest::Get(name).GetComponent<C>();
}

// clang-format off
const Scenario kScenarios[] = {
    {"created overlapping: enter at the first step", MoverInsideArea, {}, 4,
     {"@1 +trigger Area"}, {"@1 +trigger Mover"}},

    {"teleported into an area: enter at the next step",
     [](PhysicsTest& t) { t.Area("Area", {0, 0}); t.Mover("Mover", {-5, 0}); },
     {{3, [] { PhysicsTest::MoveTo("Mover", {0, 0}); }}}, 5,
     {"@3 +trigger Area"}, {"@3 +trigger Mover"}},

    {"teleported out of an area: exit at the next step", MoverInsideArea,
     {{3, [] { PhysicsTest::MoveTo("Mover", {5, 0}); }}}, 5,
     {"@1 +trigger Area", "@3 -trigger Area"}, {"@1 +trigger Mover", "@3 -trigger Mover"}},

    {"area moved onto a standing mover",
     [](PhysicsTest& t) { t.Area("Area", {5, 0}); t.Mover("Mover", {0, 0}); },
     {{3, [] { PhysicsTest::MoveTo("Area", {0, 0}); }}}, 5,
     {"@3 +trigger Area"}, {"@3 +trigger Mover"}},

    {"area carried by its parent onto a standing mover",
     [](PhysicsTest& t) {
         // Area is placed in world coordinates at the same spot as its parent, so it has no offset
         // from Stand. Moving Stand to the origin therefore brings Area exactly onto the mover,
         // without touching Area's own transform.
         SceneObject* stand = SceneObject::Create("Stand");
         stand->GetTransform().SetPosition({5, 0, 0});
         t.Area("Area", {5, 0}, {2, 2}, true, stand);
         t.Mover("Mover", {0, 0});
     },
     {{3, [] { PhysicsTest::MoveTo("Stand", {0, 0}); }}}, 5,
     {"@3 +trigger Area"}, {"@3 +trigger Mover"}},

    {"area grows from zero scale under a standing mover",
     [](PhysicsTest& t) {
         // With x and y scaled to 0 the box has no extent, so no enter is expected at steps 1 and
         // 2 although the centres coincide. Restoring the scale before step 3 gives it its 2 x 2
         // size back.
         t.Area("Area", {0, 0})->GetTransform().SetLocalScale({0, 0, 1});
         t.Mover("Mover", {0, 0});
     },
     {{3, [] { PhysicsTest::Get("Area").GetTransform().SetLocalScale({1, 1, 1}); }}}, 5,
     {"@3 +trigger Area"}, {"@3 +trigger Mover"}},

    {"area activated under a standing mover",
     [](PhysicsTest& t) { t.Area("Area", {0, 0})->SetActive(false); t.Mover("Mover", {0, 0}); },
     {{3, [] { PhysicsTest::Get("Area").SetActive(true); }}}, 5,
     {"@3 +trigger Area"}, {"@3 +trigger Mover"}},

    {"area deactivated with the mover inside: exit to the mover only, at once", MoverInsideArea,
     {{3, [] { PhysicsTest::Get("Area").SetActive(false); }}}, 5,
     {"@1 +trigger Area", "!3 -trigger Area"}, {"@1 +trigger Mover"}},

    {"mover deactivated inside the area: exit to the area only", MoverInsideArea,
     {{3, [] { PhysicsTest::Get("Mover").SetActive(false); }}}, 5,
     {"@1 +trigger Area"}, {"@1 +trigger Mover", "!3 -trigger Mover"}},

    {"area collider disabled, then enabled again", MoverInsideArea,
     {{3, [] { ComponentOf<BoxCollider2D>("Area").SetEnabled(false); }},
      {5, [] { ComponentOf<BoxCollider2D>("Area").SetEnabled(true); }}}, 6,
     {"@1 +trigger Area", "!3 -trigger Area", "@5 +trigger Area"},
     {"@1 +trigger Mover", "@5 +trigger Mover"}},

    {"mover destroyed inside the area: exit to the area at the end of that frame", MoverInsideArea,
     {{3, [] { PhysicsTest::Get("Mover").Destroy(); }}}, 5,
     {"@1 +trigger Area"}, {"@1 +trigger Mover", "!3 -trigger Mover"}},

    {"area collider component destroyed", MoverInsideArea,
     {{3, [] { ComponentOf<BoxCollider2D>("Area").Destroy(); }}}, 5,
     {"@1 +trigger Area", "!3 -trigger Area"}, {"@1 +trigger Mover"}},

    {"second collider added to an overlapping mover: no new enter", MoverInsideArea,
     {{3, [] { PhysicsTest::Get("Mover").AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}); }}}, 5,
     {"@1 +trigger Area"}, {"@1 +trigger Mover"}},

    {"mover's two colliders disabled one by one: exit when the last goes",
     [](PhysicsTest& t) {
         // The extra 0.5 x 0.5 box lies within the mover's circle, so both colliders overlap the
         // area. Losing the circle before step 3 must stay silent, because the box still holds the
         // contact; the exit comes only when the box goes before step 5.
         MoverInsideArea(t);
         PhysicsTest::Get("Mover").AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
     },
     {{3, [] { ComponentOf<CircleCollider2D>("Mover").SetEnabled(false); }},
      {5, [] { ComponentOf<BoxCollider2D>("Mover").SetEnabled(false); }}}, 6,
     {"@1 +trigger Area"}, {"@1 +trigger Mover", "!5 -trigger Mover"}},

    {"trigger turned solid under a standing mover: trigger exit, then collision enter", MoverInsideArea,
     {{3, [] { ComponentOf<BoxCollider2D>("Area").SetTrigger(false); }}}, 6,
     {"@1 +trigger Area", "@3 -trigger Area", "@3 +collision Area"},
     {"@1 +trigger Mover", "@3 -trigger Mover", "@3 +collision Mover"}},

    {"solid turned trigger under a pressing mover: collision exit, then trigger enter",
     [](PhysicsTest& t) {
         // The mover's edge starts at -1.5 + 0.5 = -1, right on the solid box's left face, and its
         // velocity pushes it inwards. That gives a collision at step 1 and keeps it pressed until
         // the box turns into a trigger before step 6.
         t.Area("Area", {0, 0}, {2, 2}, false);
         t.Mover("Mover", {-1.5f, 0})->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
     },
     {{6, [] { ComponentOf<BoxCollider2D>("Area").SetTrigger(true); }}}, 10,
     {"@1 +collision Area", "@6 -collision Area", "@6 +trigger Area"},
     {"@1 +collision Mover", "@6 -collision Mover", "@6 +trigger Mover"}},

    {"mover made kinematic inside a static area: contacts need a dynamic body", MoverInsideArea,
     {{3, [] { ComponentOf<Rigidbody2D>("Mover").SetBodyType(BodyType::Kinematic); }},
      {5, [] { ComponentOf<Rigidbody2D>("Mover").SetBodyType(BodyType::Dynamic); }}}, 6,
     {"@1 +trigger Area", "@3 -trigger Area", "@5 +trigger Area"},
     {"@1 +trigger Mover", "@3 -trigger Mover", "@5 +trigger Mover"}},

    {"mover's rigidbody disabled: its body turns static, the contact ends", MoverInsideArea,
     {{3, [] { ComponentOf<Rigidbody2D>("Mover").SetEnabled(false); }}}, 5,
     {"@1 +trigger Area", "@3 -trigger Area"}, {"@1 +trigger Mover", "@3 -trigger Mover"}},
};
// clang-format on

class ContactScenarioTest : public PhysicsTest, public ::testing::WithParamInterface<Scenario> {};

// Cues run between frames, outside any fixed step. An exit delivered straight from a cue is
// therefore logged as "!3", while a change that the next step has to discover is logged as "@3";
// the rows depend on this difference.
TEST_P(ContactScenarioTest, DeliversEachEventOnceToTheRightSide) {
    const Scenario& s = GetParam();
    s.build(*this);
    // k matches log.step throughout: both start at 1, and Step() raises the log's count only after
    // its frame has run. That is why a cue's number and the number in the event it causes agree.
    for (int k = 1; k <= s.steps; ++k) {
        // Cues due before the same step would run in table order.
        for (const Cue& cue : s.cues)
            if (cue.beforeStep == k) cue.act();
        Step();
    }
    EXPECT_EQ(log.Of("Mover"), s.moverHears);
    EXPECT_EQ(log.Of("Area"), s.areaHears);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, ContactScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             // Takes the row's name up to the colon and turns whatever is not a
                             // letter or digit into an underscore, as test names require. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (const char* c = info.param.name; *c && *c != ':'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             // The index keeps names unique even if two rows share the text before
                             // the colon. The first row becomes "0_created_overlapping".
                             return std::to_string(info.index) + "_" + name;
                         });

// A handler that switches off the area it just entered: the mover hears enter then exit within the
// same dispatch, the area (gone) hears no exit.
class SwitchOffWhatIEnter final : public eng::Component {
  public:
    void OnTriggerEnter2D(SceneObject& other) override { other.SetActive(false); }
};

// The area is removed by a handler while step 1 is delivering events, so the exit carries "@1",
// unlike the "!3" of rows where a cue removes it between steps. Steps 2 and 3 then show that
// nothing is repeated.
TEST_F(PhysicsTest, HandlerRemovingAColliderDuringDispatchGetsItsExitInTheSameDispatch) {
    SceneObject* area = Area("Area", {0, 0});
    SceneObject* mover = Mover("Mover", {0, 0});
    mover->AddComponent<SwitchOffWhatIEnter>();
    Step(3);
    EXPECT_EQ(log.Of("Mover"), (std::vector<std::string>{"@1 +trigger Area", "@1 -trigger Area"}));
    // Accepts an area that heard the enter as well as one that heard nothing; only an exit fails.
    for (const std::string& e : log.Of("Area")) EXPECT_EQ(e.find("-trigger"), std::string::npos) << e;
    EXPECT_FALSE(area->ActiveInHierarchy());
    // No pair may remain for the removed collider, or a later step could report it again.
    EXPECT_EQ(World().ContactPairCount(), 0u);
}

}  // namespace
}  // namespace physics_test
