#include "Game/World/Chaser.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Systems/IStageWorld.h"
#include "Game/World/InGameStage.h"
#include "Game/World/StageNavSurface.h"
#include "Game/World/WalkPath.h"
#include "Quilmar/Table/Define/ConsumerInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace {
eng::Vec2 Planar(eng::Vec3 p) {
    return {p.x, p.y};
}
}  // namespace

void Chaser::Init(int32_t idx) {
    UnitIdx = idx;
    const Quilmar::ConsumerInfo* kinds = Quilmar::Tables::Find<Quilmar::ConsumerInfo>();
    const Quilmar::ConsumerInfoData* row = kinds ? kinds->GetData(idx) : nullptr;
    if (row && row->speed() > 0)
        CurrentMoveSpeed = static_cast<float>(row->speed());
    else
        eng::Log::Errorf(
            "Chaser: customer kind {} has no ConsumerInfo row with a positive speed; '{}' walks at {}", idx,
            Name(), CurrentMoveSpeed);
    Stage = dynamic_cast<InGameStage*>(LoadedStageWorld());
    // A reused customer starts without the walk of its last use.
    Kill(false);
    // The path is asked again at the end of the set-up frame, once the walker stands where the stage put it.
    if (GameRoot* root = GameRoot::GetInstance())
        root->WaitEndFrameCallback([self = eng::Ref<Chaser>(this)] {
            if (Chaser* c = self.Get(); c && c->GetSceneObject().ActiveInHierarchy() && c->IsWalking())
                c->SetWayPoints();
        });
}

void Chaser::Kill(bool /*killByScene*/) {
    StopRoutine(moveProcess);
    moveProcess = {};
    arrivedAction = nullptr;
    wayPoints.clear();
}

bool Chaser::IsWalking() const {
    return eng::RoutineScheduler::IsRunning(moveProcess);
}

void Chaser::SetDestination(eng::SceneObject* destination, std::function<void()> arrivedaction) {
    TargetTr = destination;
    if (!destination) return;
    const eng::Vec2 target = Planar(destination->GetTransform().Position());
    if (eng::Vec2::Distance(Planar(GetTransform().Position()), target) <= kAtTargetDistance) {
        // A walk under way ends here, with its own arrival action (a queue spot reached on the way is
        // still the arrival at the queue).
        std::function<void()> action = IsWalking() ? std::move(arrivedAction) : std::move(arrivedaction);
        Kill(false);
        ReachProcess();
        if (action) action();
        return;
    }
    SetWayPoints();
    // A running walk goes on toward the new target and keeps its own arrival action.
    if (IsWalking()) return;
    arrivedAction = std::move(arrivedaction);
    moveProcess = StartRoutine(MoveProcess(eng::Ref<Chaser>(this)));
}

void Chaser::SetWayPoints() {
    eng::SceneObject* target = TargetTr.Get();
    if (!target) return;
    wayPoints.clear();
    const eng::Vec2 to = Planar(target->GetTransform().Position());
    const eng::nav::NavMesh* mesh = StageNavMesh();
    if (mesh && mesh->FindPath(Planar(GetTransform().Position()), to, corners)) {
        WalkPath::AppendSmoothed(corners, reachRadius, wayPoints);
    } else if (mesh && mesh->IsReady()) {
        // Off the mesh: the first start point is on it, and from there the walk goes straight on.
        eng::Log::Warningf(
            "Chaser: path calculation failed for '{}'; it starts again from the first start point", Name());
        InGameStage* stage = Stage.Get();
        if (eng::SceneObject* start = stage ? stage->GetStartWayPoint() : nullptr) {
            const eng::Vec3 p = start->GetTransform().Position();
            GetTransform().SetPosition({p.x, p.y, 0.f});
        }
    } else {
        eng::Log::Warningf(
            "Chaser: path calculation failed for '{}' (no navigation mesh yet); it walks straight", Name());
    }
    wayPoints.push_back(to);
}

void Chaser::ReachProcess() {
    PlayAnimation("idle", true);
}

void Chaser::PlayAnimation(std::string_view newAnimationName, bool isLooping) {
    std::string_view name = newAnimationName;
    if (IsCarry) {
        if (name == "idle")
            name = "carryidle";
        else if (name == "move")
            name = "carry";
    }
    // Compared after the carrying names are applied, so that "idle" asked twice while carrying does not
    // restart "carryidle", and "idle" asked after picking something up does switch to it.
    if (name == CurAnimName) return;
    CurAnimName.assign(name);
    if (eng::anim::RigAnimation* rig = GetSceneObject().GetComponent<eng::anim::RigAnimation>())
        rig->SetAnimation(name, isLooping);
}

void Chaser::OnDisable() {
    // The engine stops the walk with the object; the waypoints go with it.
    Kill(false);
}

eng::Routine Chaser::MoveProcess(eng::Ref<Chaser> self) {
    Chaser* c = self.Get();
    while (c && !c->wayPoints.empty()) {
        eng::Transform& t = c->GetTransform();
        const eng::Vec2 pos = Planar(t.Position());
        const eng::Vec2 next = c->wayPoints.front();
        if (eng::Vec2::Distance(pos, next) < c->reachRadius) {
            c->wayPoints.erase(c->wayPoints.begin());
        } else {
            c->PlayAnimation(c->IsCarry ? "carry" : "move", true);
            WalkPath::FaceTowards(t, next.x - pos.x);
            const eng::Vec2 p = WalkPath::StepToward(pos, next, eng::Time::DeltaTime() * c->CurrentMoveSpeed);
            t.SetPosition({p.x, p.y, 0.f});
        }
        co_await eng::NextFrame();
        c = self.Get();
    }
    if (!c) co_return;
    // Forgotten first, so that an arrival action that walks on starts a walk of its own.
    std::function<void()> action = std::move(c->arrivedAction);
    c->arrivedAction = nullptr;
    c->moveProcess = {};
    if (action) action();
    if (!c->IsWalking()) c->ReachProcess();
}

void Chaser::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("reachRadius", reachRadius);
    fields.Field("CurrentMoveSpeed", CurrentMoveSpeed);
}
