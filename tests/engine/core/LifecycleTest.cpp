/*
 * Checks when components receive their lifecycle callbacks, how lookups and Refs treat inactive or
 * destroyed targets, and how transforms combine through parents. Probe components write each
 * callback to a journal, the tests activate, destroy or reparent objects and run frames, and the
 * joined journal is compared with the expected sequence. Awake and OnEnable arrive inside the call
 * that adds a component to an active object, while Start and Update need a frame. Tests that must
 * hook the first Awake or OnEnable therefore build their objects inactive or dormant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"
#include "support/Journal.h"

using eng::SceneObject;
using testing_support::Harness;

namespace {

using testing_support::Journal;

// Records every lifecycle call into a shared journal as "<object>.<callback>".
class Probe : public eng::Component {
  public:
    explicit Probe(Journal* j) : journal_(j) {}
    Journal* journal_;
    // Each hook runs after its callback has written its line, and an empty one is skipped. To
    // catch the first Awake or OnEnable, a hook has to be set before the object becomes active.
    std::function<void(Probe&)> onAwake, onEnable, onUpdate;

  protected:
    void Add(const char* what) { journal_->lines.push_back(Name() + "." + what); }
    void Awake() override {
        Add("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Add("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
};

// Adds no behavior; it exists so that lookups by the base type can be tried against a subclass.
class DerivedProbe : public Probe {
  public:
    using Probe::Probe;
};

}  // namespace

// Each case builds a parent with one child (both probed), runs a script of steps and compares the journal.
struct LifecycleCase {
    const char* name;
    std::function<void(Harness&, SceneObject& parent, SceneObject& child)> script;
    const char* expected;
};

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, Journal) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    parent->AddComponent<Probe>(&j);
    child->AddComponent<Probe>(&j);
    // Adding the probes to active objects has already journaled Awake and OnEnable. Clearing the
    // journal lets each case list only what its script causes.
    j.lines.clear();
    GetParam().script(h, *parent, *child);
    EXPECT_EQ(j.Joined(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LifecycleTable,
    ::testing::Values(LifecycleCase{"start before first update, once",
                                    [](Harness& h, SceneObject&, SceneObject&) { h.RunFrames(2); },
                                    "P.Start C.Start P.Update C.Update P.Update C.Update"},
                      LifecycleCase{"deactivate parent disables the subtree inside the call",
                                    [](Harness&, SceneObject& p, SceneObject&) { p.SetActive(false); },
                                    "P.OnDisable C.OnDisable"},
                      LifecycleCase{"inactive child stays quiet when the parent toggles",
                                    [](Harness&, SceneObject& p, SceneObject& c) {
                                        // The child is switched off on its own first, so it is
                                        // already disabled when the parent goes off. It also stays
                                        // off when the parent returns, since its own flag is still
                                        // false.
                                        c.SetActive(false);
                                        p.SetActive(false);
                                        p.SetActive(true);
                                    },
                                    "C.OnDisable P.OnDisable P.OnEnable"},
                      LifecycleCase{
                          "no Start or Update while inactive",
                          [](Harness& h, SceneObject& p, SceneObject&) {
                              p.SetActive(false);
                              // These two frames leave no line. When the parent returns, both
                              // probes are enabled inside the call, parent first, and the next
                              // frame starts both before it updates either.
                              h.RunFrames(2);
                              p.SetActive(true);
                              h.RunFrames(1);
                          },
                          "P.OnDisable C.OnDisable P.OnEnable C.OnEnable P.Start C.Start P.Update C.Update"},
                      LifecycleCase{"destroy is deferred to the end of the frame",
                                    [](Harness& h, SceneObject& p, SceneObject&) {
                                        p.Destroy();
                                        p.Destroy();  // twice is harmless
                                        // Neither probe has started yet, and the journal holds no
                                        // Start or Update, so objects marked for destruction are
                                        // left out of the frame that frees them.
                                        h.RunFrames(1);
                                    },
                                    "P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy"},
                      LifecycleCase{"disabling a component runs only its OnDisable",
                                    [](Harness&, SceneObject&, SceneObject& c) {
                                        // The parent's probe writes nothing, and no Start shows up
                                        // because no frame is run.
                                        c.GetComponent<Probe>()->SetEnabled(false);
                                        c.GetComponent<Probe>()->SetEnabled(true);
                                    },
                                    "C.OnDisable C.OnEnable"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: "start before first update,
        // once" becomes "start_before_first_update__once".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Lifecycle, AwakeAtFirstActivationWhenCreatedInactive) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    // Has to come before AddComponent, which would otherwise deliver Awake and OnEnable at once.
    o->SetActive(false);
    o->AddComponent<Probe>(&j);
    EXPECT_EQ(j.Joined(), "");
    o->SetActive(true);
    EXPECT_EQ(j.Joined(), "O.Awake O.OnEnable");
    // A second round trip adds only OnDisable and OnEnable: Awake belongs to the first activation.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(j.Joined(), "O.Awake O.OnEnable O.OnDisable O.OnEnable");
}

TEST(Lifecycle, DormantTreeWakesOnActivateWithAllComponentsInPlace) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* root = SceneObject::CreateDormant("R");
    auto* child = SceneObject::Create("K", root);
    // The hook is attached after AddComponent returns, which works only because nothing under a
    // dormant root has been woken yet.
    root->AddComponent<Probe>(&j)->onAwake = [&](Probe& p) {
        // Awake already sees the child's component.
        EXPECT_NE(p.GetComponentInChildren<Probe>(true), nullptr);
        EXPECT_NE(child->GetComponent<Probe>(), nullptr);
    };
    child->AddComponent<Probe>(&j);
    EXPECT_EQ(j.Joined(), "");
    root->Activate();
    // The wake-up goes object by object: the root gets both Awake and OnEnable before the child
    // gets its Awake.
    EXPECT_EQ(j.Joined(), "R.Awake R.OnEnable K.Awake K.OnEnable");
}

TEST(Lifecycle, CallbackThatDeactivatesItsObjectStopsTheCascade) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    o->SetActive(false);
    auto* first = o->AddComponent<Probe>(&j);
    o->AddComponent<Probe>(&j);
    auto* child = SceneObject::Create("K", o);
    child->AddComponent<Probe>(&j);
    // Switches the object off from inside the SetActive(true) call that is still handing out
    // enables, so the cascade has to notice the change before it moves on to the second component
    // and the child.
    first->onEnable = [](Probe& p) { p.GetSceneObject().SetActive(false); };
    o->SetActive(true);
    // The second component and the child never saw an enable; the first got its matching disable.
    EXPECT_EQ(j.Joined(), "O.Awake O.OnEnable O.OnDisable");
    // The inner SetActive(false) wins over the outer SetActive(true) that it interrupted.
    EXPECT_FALSE(o->ActiveInHierarchy());
}

TEST(Lifecycle, GetComponentFindsSubclassesAndSkipsDestroying) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    auto* d = o->AddComponent<DerivedProbe>(&j);
    EXPECT_EQ(o->GetComponent<Probe>(), d);
    EXPECT_EQ(o->GetComponent<DerivedProbe>(), d);
    // No frame is run after this, so the component still exists; lookups leave it out from the
    // moment it is marked.
    d->Destroy();
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    std::vector<Probe*> all;
    auto* c = SceneObject::Create("C", o);
    c->SetActive(false);
    c->AddComponent<Probe>(&j);
    // The destroyed probe on the object and the probe on the inactive child are both left out
    // here. Passing true brings back the child's only, hence a size of 1.
    o->GetComponentsInChildren<Probe>(all, false);
    EXPECT_TRUE(all.empty());
    o->GetComponentsInChildren<Probe>(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST(Lifecycle, RefReadsNullOnceTheTargetIsFreed) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    auto* p = o->AddComponent<Probe>(&j);
    eng::Ref<SceneObject> objRef(o);
    eng::Ref<Probe> compRef(p);
    // A Ref to a derived type converts to a Ref to its base and follows the same target.
    eng::Ref<eng::Component> baseRef = compRef;
    o->Destroy();
    EXPECT_EQ(objRef.Get(), o);  // still there until the end of the frame
    // Between Destroy and the end of the frame the two questions differ: Get still returns the
    // object, while IsAlive already says no.
    EXPECT_FALSE(objRef.IsAlive());
    h.RunFrames(1);
    EXPECT_EQ(objRef.Get(), nullptr);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_EQ(baseRef.Get(), nullptr);
    // A new object reusing the slot is not reachable through the old Ref.
    auto* fresh = SceneObject::Create("N");
    EXPECT_EQ(objRef.Get(), nullptr);
    // A Ref made from the new object resolves, so the null above is due to the old Ref and not to
    // the object.
    EXPECT_EQ(eng::Ref<SceneObject>(fresh).Get(), fresh);
}

TEST(Lifecycle, DestroyingAComponentAloneKeepsTheObject) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    auto* p = o->AddComponent<Probe>(&j);
    j.lines.clear();
    p->Destroy();
    // The component is freed at the end of this frame. It was marked before its first Start, so
    // the journal shows neither Start nor Update.
    h.RunFrames(1);
    EXPECT_EQ(j.Joined(), "O.OnDisable O.OnDestroy");
    EXPECT_TRUE(o->Components().empty());
}

TEST(Lifecycle, UpdateOfComponentAddedDuringUpdateWaitsForItsStart) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* o = SceneObject::Create("O");
    auto* p = o->AddComponent<Probe>(&j);
    bool added = false;
    p->onUpdate = [&](Probe& self) {
        // The hook runs in both frames; the flag keeps the second from adding another object.
        if (added) return;
        added = true;
        // Awake and OnEnable of the new probe come inside this call, during O.Update. The first
        // frame then ends without an N.Update, and the second runs N.Start, O.Update, N.Update.
        SceneObject::Create("N", &self.GetSceneObject())->AddComponent<Probe>(&j);
    };
    h.RunFrames(2);
    EXPECT_EQ(j.Joined(), "O.Awake O.OnEnable O.Start O.Update N.Awake N.OnEnable N.Start O.Update N.Update");
}

TEST(Lifecycle, FindByNameTypeAndTag) {
    Journal j;  // outlives the harness: teardown still journals OnDisable/OnDestroy
    Harness h;
    auto* a = SceneObject::Create("Alpha");
    auto* b = SceneObject::Create("Beta", a);
    b->SetTag("MainCamera");
    b->AddComponent<DerivedProbe>(&j);
    auto* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Beta"), b);
    // By default a search by name passes over inactive objects; the second argument of the next
    // call brings them in.
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
    EXPECT_EQ(SceneObject::Find("Hidden", true), hidden);
    EXPECT_EQ(SceneObject::FindWithTag("MainCamera"), b);
    // The only probe in the scene is a DerivedProbe, so this also shows that the search by type
    // accepts subclasses.
    EXPECT_EQ(SceneObject::FindObjectOfType<Probe>(), b->GetComponent<Probe>());
}

TEST(Transform, WorldPoseThroughParentsAndReparenting) {
    Harness h;
    auto* p = SceneObject::Create("P");
    auto* c = SceneObject::Create("C", p);
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalRotation(90);
    p->GetTransform().SetLocalScale({2, 2, 1});
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) is doubled to (2, 0), turned by
    // 90 degrees to (0, 2) and moved by (10, 0) to (10, 2).
    eng::Vec3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Negative x scale mirrors children.
    p->GetTransform().SetLocalRotation(0);
    p->GetTransform().SetLocalScale({-1, 1, 1});
    // 1 times -1, plus the parent's 10, gives 9.
    EXPECT_NEAR(c->GetTransform().Position().x, 9, 1e-4);
    // Reparenting keeps the world pose by default, or the local one on request.
    auto* q = SceneObject::Create("Q");
    q->GetTransform().SetLocalPosition({0, 5, 0});
    // The world position (9, 0) is kept, so under Q at (0, 5) the local position becomes (9, -5).
    c->GetTransform().SetParent(&q->GetTransform());
    EXPECT_NEAR(c->GetTransform().Position().x, 9, 1e-4);
    EXPECT_NEAR(c->GetTransform().Position().y, 0, 1e-4);
    c->GetTransform().SetParent(&p->GetTransform(), false);  // keeps local (9, -5) under the mirrored P
    EXPECT_NEAR(c->GetTransform().LocalPosition().x, 9, 1e-4);
    // The kept local x of 9 is mirrored to -9 and added to the parent's 10, giving 1.
    EXPECT_NEAR(c->GetTransform().Position().x, 1, 1e-4);
    EXPECT_EQ(p->GetTransform().Find("C"), &c->GetTransform());
    // Moving the child back to P must also take it out of Q's list.
    EXPECT_EQ(q->GetTransform().ChildCount(), 0u);
}
