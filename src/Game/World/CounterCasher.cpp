/*
 * Sends a checkout worker to its post and switches it between serving and standing idle. Init
 * schedules StartWork, which sets the destination, and CalcFish has no effect until the walk is
 * over.
 */
#include "Game/World/CounterCasher.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Systems/IStageWorld.h"
#include "Game/World/InGameStage.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void CounterCasher::Init() {
    OtterBase::Init();
    CasherMoveSpeed = kWalkSpeed;
    ChangeState(OtterState::Idle);
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    root->WaitTimeAndCallback(kStartWorkDelay, [self = eng::Ref<CounterCasher>(this)] {
        // The worker may have been destroyed or switched off during the delay, and then no walk
        // begins.
        if (CounterCasher* worker = self.Get(); worker && worker->GetSceneObject().ActiveInHierarchy())
            worker->StartWork();
    });
}

void CounterCasher::StartWork() {
    auto* stage = dynamic_cast<InGameStage*>(LoadedStageWorld());
    eng::SceneObject* post = stage ? stage->CounterCasherTr.Get() : nullptr;
    if (!post) {
        eng::Log::Errorf("CounterCasher: the stage has no checkout post (CounterCasherTr); '{}' stays put",
                         Name());
        return;
    }
    const eng::Vec3 p = post->GetTransform().Position();
    SetDestination({p.x, p.y});
}

void CounterCasher::CalcFish(bool iscalc) {
    // The counter repeats the serving call every frame, so a worker arriving in mid-service still
    // picks up the animation.
    if (IsWalking()) return;
    PlayAnimation(iscalc ? OtterState::Counter : OtterState::Idle);
}
