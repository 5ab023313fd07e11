// The frame walks each pass over the components whose class overrides it, in registration order, with
// the enable and activity rules of a walk over every component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/Harness.h"
#include "support/Journal.h"

using eng::Engine;
using eng::SceneObject;
using testing_support::Harness;

namespace {

using testing_support::Journal;

// Journals its passes as "<object>.<pass>" and runs a scripted action in each, if any.
class Walker : public eng::Component {
  public:
    explicit Walker(Journal* j) : journal_(j) {}
    // Hooks left empty are skipped. A pass writes its journal line before it runs its hook, so
    // whatever the hook triggers is journaled after the line of the pass that caused it.
    std::function<void(Walker&)> onStart, onUpdate, onLateUpdate;

  protected:
    // The line carries the object's name, not the component's, so two walkers on one object write
    // identical lines and only their position tells them apart.
    void Add(const char* what) { journal_->lines.push_back(Name() + "." + what); }
    void Start() override {
        Add("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Add("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }

  private:
    Journal* journal_;
};

// Has no Start of its own, so the journal can show whether LateUpdate is held back until the start
// pass has dealt with the component, even though that pass leaves no line for it.
class OnlyLateUpdate : public eng::Component {
  public:
    explicit OnlyLateUpdate(Journal* j) : journal_(j) {}

  protected:
    void LateUpdate() override { journal_->lines.push_back(Name() + ".LateUpdate"); }

  private:
    Journal* journal_;
};

class OnlyFixedUpdate : public eng::Component {
  public:
    explicit OnlyFixedUpdate(Journal* j) : journal_(j) {}

  protected:
    void FixedUpdate() override { journal_->lines.push_back(Name() + ".FixedUpdate"); }

  private:
    Journal* journal_;
};

// Inherits its base's override without declaring one.
class InheritedLateUpdate final : public OnlyLateUpdate {
  public:
    using OnlyLateUpdate::OnlyLateUpdate;
};

// Overrides a callback, but not one that the frame walks, so adding it must leave the pass counts
// as they were.
class Quiet : public eng::Component {
  protected:
    void Awake() override {}  // no pass of the frame
};

// The walker is added enabled and switched off straight afterwards. No frame has run by then, so a
// walker made with enabled = false has not been started. The order of the calls is the
// registration order that the expected journals rely on.
Walker* AddWalker(const char* name, Journal& j, bool enabled = true) {
    auto* w = SceneObject::Create(name)->AddComponent<Walker>(&j);
    w->SetEnabled(enabled);
    return w;
}

}  // namespace

// Each case builds its walkers (registered in the order made), runs one or two frames of 1/60 s (no fixed
// step) and compares the journal with what a walk over every component in order gives.
struct WalkCase {
    const char* name;
    std::function<void(Harness&, Journal&)> script;
    const char* expected;
};

class FrameWalkTable : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FrameWalkTable, Journal) {
    // Declared before the harness so that it is destroyed after it: the walkers keep a plain
    // pointer to the journal.
    Journal j;
    Harness h;
    GetParam().script(h, j);
    EXPECT_EQ(j.Joined(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FrameWalkTable,
    ::testing::Values(
        WalkCase{"a component enabled by an earlier one's Start starts in the same pass",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     auto* b = AddWalker("B", j, false);
                     AddWalker("Z", j);
                     // B comes after A in the walk, so the start pass still has B ahead of it when
                     // A enables it, and B.Start falls between A.Start and Z.Start.
                     a->onStart = [b](Walker&) { b->SetEnabled(true); };
                     h.RunFrames(1);
                 },
                 "A.Start B.Start Z.Start A.Update B.Update Z.Update A.LateUpdate B.LateUpdate Z.LateUpdate"},
        WalkCase{"a component enabled by a later one's Start waits for the next start pass",
                 [](Harness& h, Journal& j) {
                     auto* b = AddWalker("B", j, false);
                     auto* a = AddWalker("A", j);
                     AddWalker("Z", j);
                     // B was registered first, so the walk has already gone past it when A enables
                     // it. Z still starts in this pass and B in the following one, yet Update runs
                     // in registration order again: B, A, Z.
                     a->onStart = [b](Walker&) { b->SetEnabled(true); };
                     h.RunFrames(1);
                 },
                 "A.Start Z.Start B.Start B.Update A.Update Z.Update B.LateUpdate A.LateUpdate Z.LateUpdate"},
        WalkCase{"a component added in a Start starts at the next start pass, in the same frame",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     AddWalker("Z", j);
                     // The new walker has no onStart hook, so the chain ends after one addition.
                     // It is registered last, which is why the second A line of each pass comes
                     // after Z's.
                     a->onStart = [&j](Walker& self) {
                         self.GetSceneObject().AddComponent<Walker>(&j);  // also named A
                     };
                     h.RunFrames(1);
                 },
                 "A.Start Z.Start A.Start A.Update Z.Update A.Update A.LateUpdate Z.LateUpdate A.LateUpdate"},
        WalkCase{"a component added in LateUpdate starts next frame",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     // The flag lives inside the lambda, hence mutable. Without it the LateUpdate
                     // of the second frame would create another N. N gets no LateUpdate in the
                     // first frame because it has not started.
                     a->onLateUpdate = [&j, added = false](Walker&) mutable {
                         if (!added) SceneObject::Create("N")->AddComponent<Walker>(&j);
                         added = true;
                     };
                     h.RunFrames(2);
                 },
                 "A.Start A.Update A.LateUpdate N.Start A.Update N.Update A.LateUpdate N.LateUpdate"},
        WalkCase{"disabled by an earlier component's Update: skipped from that pass on",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     auto* b = AddWalker("B", j);
                     // B has already started, and still gets neither Update nor LateUpdate: the
                     // enabled state counts at the moment the walk reaches a component, not at the
                     // start of the frame.
                     a->onUpdate = [b](Walker&) { b->SetEnabled(false); };
                     h.RunFrames(1);
                 },
                 "A.Start B.Start A.Update A.LateUpdate"},
        WalkCase{"a disabled component is not started; once enabled it starts before its first Update",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     auto* b = AddWalker("B", j, false);
                     // B is enabled while the LateUpdate walk still has it ahead, but a component
                     // that has not started is passed over, so the first frame ends with
                     // A.LateUpdate and B begins with B.Start in the second.
                     a->onLateUpdate = [b](Walker&) { b->SetEnabled(true); };
                     h.RunFrames(2);
                 },
                 "A.Start A.Update A.LateUpdate B.Start A.Update B.Update A.LateUpdate B.LateUpdate"},
        WalkCase{"enabled by a later component's Update: not started, so not updated, until next frame",
                 [](Harness& h, Journal& j) {
                     auto* b = AddWalker("B", j, false);
                     auto* a = AddWalker("A", j);
                     // The walk has already passed B when A enables it. LateUpdate is still to
                     // come in that frame, but B is left out of it too, since its Start only runs
                     // in the second frame.
                     a->onUpdate = [b](Walker&) { b->SetEnabled(true); };
                     h.RunFrames(2);
                 },
                 "A.Start A.Update A.LateUpdate B.Start B.Update A.Update B.LateUpdate A.LateUpdate"},
        WalkCase{
            "its object deactivated by an earlier component's Update: skipped; reactivated: walked again",
            [](Harness& h, Journal& j) {
                auto* a = AddWalker("A", j);
                auto* b = AddWalker("B", j);
                a->onUpdate = [b](Walker&) { b->GetSceneObject().SetActive(false); };
                // B sits after A in the walk, so it is active again by the time LateUpdate reaches
                // it. It has kept its started state: no second B.Start appears, only the missing
                // B.Update shows the gap.
                a->onLateUpdate = [b](Walker&) { b->GetSceneObject().SetActive(true); };
                h.RunFrames(1);
            },
            "A.Start B.Start A.Update A.LateUpdate B.LateUpdate"},
        WalkCase{"destroyed by an earlier component's Update: no pass reaches it again",
                 [](Harness& h, Journal& j) {
                     auto* a = AddWalker("A", j);
                     auto* b = AddWalker("B", j);
                     // The hook runs again in the second frame, when B has been freed. A plain
                     // pointer would dangle there; the Ref reads null and the call is skipped.
                     a->onUpdate = [b = eng::Ref<Walker>(b)](Walker&) {
                         if (Walker* alive = b.Get()) alive->GetSceneObject().Destroy();
                     };
                     h.RunFrames(2);
                 },
                 "A.Start B.Start A.Update A.LateUpdate A.Update A.LateUpdate"},
        WalkCase{"a class overriding only LateUpdate or FixedUpdate still waits for its start",
                 [](Harness& h, Journal& j) {
                     auto* o = SceneObject::Create("O");
                     // While disabled it writes nothing, so the first frame gives only
                     // O.FixedUpdate. Once enabled, the second frame gives O.FixedUpdate and then
                     // O.LateUpdate.
                     o->AddComponent<OnlyLateUpdate>(&j)->SetEnabled(false);
                     o->AddComponent<OnlyFixedUpdate>(&j);
                     h.RunFrame(0.02);  // one fixed step
                     o->GetComponent<OnlyLateUpdate>()->SetEnabled(true);
                     h.RunFrame(0.02);
                 },
                 "O.FixedUpdate O.FixedUpdate O.LateUpdate"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // everything else is replaced: "one's Start" becomes "one_s_Start". Two cases whose names
        // differ only in punctuation would collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Only the classes that override a pass are in it, subclasses inheriting an override included; what
// is destroyed leaves it at the end of the frame.
TEST(FrameWalk, EachPassWalksOnlyTheClassesThatOverrideIt) {
    Journal j;
    Harness h;
    Engine& e = h.GetEngine();
    // The counts before the test's own components are the baseline. The checks below compare
    // differences, so components the harness may already hold do not matter.
    const size_t start = e.WalkedBy(Engine::kStartPass), fixed = e.WalkedBy(Engine::kFixedUpdatePass);
    const size_t update = e.WalkedBy(Engine::kUpdatePass), late = e.WalkedBy(Engine::kLateUpdatePass);
    auto* o = SceneObject::Create("O");
    o->AddComponent<OnlyLateUpdate>(&j);
    o->AddComponent<InheritedLateUpdate>(&j);
    o->AddComponent<OnlyFixedUpdate>(&j);
    o->AddComponent<Walker>(&j);
    for (int i = 0; i < 5; ++i) o->AddComponent<Quiet>();
    EXPECT_EQ(e.WalkedBy(Engine::kLateUpdatePass) - late, 3u);  // both LateUpdate classes and the walker
    EXPECT_EQ(e.WalkedBy(Engine::kUpdatePass) - update, 1u);
    EXPECT_EQ(e.WalkedBy(Engine::kFixedUpdatePass) - fixed, 1u);
    EXPECT_EQ(e.WalkedBy(Engine::kStartPass) - start, 4u);  // every class with a pass, none of the quiet
    h.RunFrame(0.02);
    // Only Walker writes a Start line. The three LateUpdate lines come from the plain class, the
    // one that inherits the override and the walker, in the order they were added.
    EXPECT_EQ(j.Joined(), "O.Start O.FixedUpdate O.Update O.LateUpdate O.LateUpdate O.LateUpdate");

    // Destroy alone does not shrink the walk lists; a frame has to end first, so a frame is run
    // before each count is read.
    o->GetComponent<OnlyFixedUpdate>()->Destroy();
    h.RunFrames(1);
    EXPECT_EQ(e.WalkedBy(Engine::kFixedUpdatePass), fixed);
    o->Destroy();
    h.RunFrames(1);
    EXPECT_EQ(e.WalkedBy(Engine::kLateUpdatePass), late);
    EXPECT_EQ(e.WalkedBy(Engine::kStartPass), start);
}
