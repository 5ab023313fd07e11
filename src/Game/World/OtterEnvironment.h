#pragma once
// OtterEnvironment: what an otter reads from the game's systems: the in-game tunables, the bought
// upgrade sums, the effect system (for the MAX label) and the stage's navigation mesh. Taken from the
// game root by default; a test or tool hands its own.
#include <cstdint>
#include <functional>

#include "Game/Systems/UpgradeSystem.h"

class EffectSystem;
class IUserDataMode;
namespace Quilmar {
class UISystem;
}
namespace eng {
class SceneObject;
}
namespace eng::nav {
class NavMesh;
}

struct OtterEnvironment {
    float casher_move_speed = 4.f;  // world units per second
    int32_t player_start_carry_count = 0;
    int32_t carry_casher_count = 0;
    float carry_sleep_time = 0.f;  // seconds of work before a transport worker naps
    // The summed value of the bought upgrades of a kind, every facility (UpgradeSystem::GetUpgradeValue
    // with filter -1); none: 0.
    std::function<float(UpgradeSystem::UpgradeType)> upgradeValue;
    Quilmar::UISystem* ui = nullptr;             // none: no cool-time ring
    EffectSystem* effects = nullptr;             // none: no MAX label
    const eng::nav::NavMesh* navMesh = nullptr;  // none: every path query fails
    // The player's data set: upgrades bought later and the vehicle are followed through it. None: only
    // the values at Init count, on foot.
    IUserDataMode* userData = nullptr;
    // Where an otter whose path query fails is put (the stage's first customer start point); none: stays.
    std::function<eng::SceneObject*()> pathFailurePoint;

    float UpgradeValue(UpgradeSystem::UpgradeType type) const {
        return upgradeValue ? upgradeValue(type) : 0.f;
    }

    // From the game root's systems, when the root exists, and the game scene's navigation mesh.
    static OtterEnvironment FromGameRoot();
};
