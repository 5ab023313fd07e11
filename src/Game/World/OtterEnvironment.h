#pragma once
// OtterEnvironment: what an otter reads from the game's systems: the in-game tunables, the bought
// upgrade sums, the effect system (for the MAX label) and the stage's navigation mesh. Taken from the
// game root by default; a test or tool hands its own.
#include <cstdint>
#include <functional>

#include "Game/Systems/UpgradeSystem.h"

class EffectSystem;
namespace Quilmar {
class UISystem;
}
namespace eng::nav {
class NavMesh;
}

struct OtterEnvironment {
    float casher_move_speed = 4.f;  // world units per second
    int32_t player_start_carry_count = 0;
    int32_t carry_casher_count = 0;
    // The summed value of the bought upgrades of a kind, every facility (UpgradeSystem::GetUpgradeValue
    // with filter -1); none: 0.
    std::function<float(UpgradeSystem::UpgradeType)> upgradeValue;
    Quilmar::UISystem* ui = nullptr;             // none: no cool-time ring
    EffectSystem* effects = nullptr;             // none: no MAX label
    const eng::nav::NavMesh* navMesh = nullptr;  // none: every path query fails

    float UpgradeValue(UpgradeSystem::UpgradeType type) const {
        return upgradeValue ? upgradeValue(type) : 0.f;
    }

    // From the game root's systems, when the root exists, and the game scene's navigation mesh.
    static OtterEnvironment FromGameRoot();
};
