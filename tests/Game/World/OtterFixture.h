#pragma once
// An otter on the virtual clock with the repository's otter rig, the real MAX label (through the effect
// system of the effect tests) and cool-time ring, tunables and upgrade sums handed in, and a tiny navmesh: a
// 10 x 6 floor with a 1 x 4 box in its middle, which a walk from left to right has to go round.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "Game/Effect/EffectFixture.h"
#include "Game/World/FishComponent.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/nav/NavMesh.h"

namespace world_test {

class OtterFixture : public effect_test::EffectFixture {
  protected:
    using UT = UpgradeSystem::UpgradeType;

    OtterFixture() {
        eng::SceneObject* obj = eng::SceneObject::Create("Otter");
        rig = obj->AddComponent<eng::anim::RigAnimation>();
        rig->SetRig(eng::Assets::LoadNow<eng::anim::Rig>("Art/rigs/Otter"));
        otter = obj->AddComponent<OtterBase>();
        env.casher_move_speed = 3.f;
        env.player_start_carry_count = 3;
        env.carry_casher_count = 2;
        env.upgradeValue = [this](UT type) { return upgrades[type]; };
        env.effects = effects.get();
        env.ui = &ui;
    }

    // The otter hands its label back to the effect system when destroyed: it goes first.
    ~OtterFixture() override {
        otter->GetSceneObject().Destroy();
        h.RunFrames(1);
    }

    // Hands the environment over and runs Init, then lets the MAX label arrive.
    void InitOtter(OtterBase::OtterType type = OtterBase::OtterType::Player) {
        otter->CurUnitType = type;
        otter->SetEnvironment(env);
        otter->Init();
        h.RunUntil([&] { return otter->MaxLabel.Get() != nullptr && otter->Progress.Get() != nullptr; }, 30);
    }

    FishComponent* NewFish(int32_t kind = 1) {
        FishComponent* f = eng::SceneObject::Create("Fish")->AddComponent<FishComponent>();
        f->FishIdx = kind;
        return f;
    }

    // The build runs on the mesh's worker thread: polled for up to 5 s of wall-clock time.
    void BuildNavMesh() {
        navMesh = std::make_unique<eng::nav::NavMesh>();
        eng::nav::NavBuildInput in;
        in.walkable = {{{0, 0}, {10, 0}, {10, 6}, {0, 6}}};
        in.obstacles = {{{5, 3}, {1, 4}, 0.f}};
        auto op = navMesh->StartRebuild(std::move(in));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
            navMesh->Poll();
            if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->IsDone() && op->Succeeded()) << op->Error();
        env.navMesh = navMesh.get();
    }

    void PlaceOtter(eng::Vec2 p) { otter->GetTransform().SetPosition({p.x, p.y, 0.f}); }
    eng::Vec2 OtterAt() const {
        const eng::Vec3 p = otter->GetTransform().Position();
        return {p.x, p.y};
    }

    eng::anim::RigAnimation* rig = nullptr;
    OtterBase* otter = nullptr;
    OtterEnvironment env;
    std::map<UT, float> upgrades;
    std::unique_ptr<eng::nav::NavMesh> navMesh;
};

}  // namespace world_test
