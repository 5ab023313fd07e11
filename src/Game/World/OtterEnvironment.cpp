/*
 * Fills an otter's environment from the running game: the tunables are copied once, the systems
 * are kept as raw pointers, and the upgrade sums and the failure point are functions that look
 * their answer up at each call. Without a game root the defaults stand.
 */
#include "Game/World/OtterEnvironment.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/World/InGameStage.h"
#include "Game/World/StageNavSurface.h"

OtterEnvironment OtterEnvironment::FromGameRoot() {
    OtterEnvironment env;
    GameRoot* root = GameRoot::Instance();
    if (!root) return env;
    const InGameSystem& game = root->InGameSystem();
    env.casher_move_speed = game.casher_move_speed;
    env.player_start_carry_count = game.player_start_carry_count;
    env.carry_casher_count = game.carry_casher_count;
    env.carry_sleep_time = game.carry_sleep_time;
    UpgradeSystem* upgrades = &root->UpgradeSystem();
    env.upgradeValue = [upgrades](UpgradeSystem::UpgradeType type) {
        return upgrades->GetUpgradeValue(type, -1);
    };
    env.effects = &root->EffectSystem();
    env.ui = &root->UISystem();
    env.navMesh = StageNavMesh();
    env.userData = root->UserData().CurMode();
    // The stage is looked up when a path fails, not now, so the answer follows the stage loaded
    // then.
    env.pathFailurePoint = [] {
        auto* stage = dynamic_cast<InGameStage*>(LoadedStageWorld());
        return stage ? stage->GetStartWayPoint() : nullptr;
    };
    return env;
}
