#pragma once
// Small types shared by the tween handles, the factory functions and the manager.
#include <cstdint>

namespace eng {
class Component;
}

namespace eng::tween {

class IFadeable;

enum class LoopType {
    Restart,  // every loop plays from the start
    Yoyo,     // every second loop plays backwards
};

// A tween's identity: a pool slot plus the generation it had when the tween was made. Stale ids (the
// tween ended, the slot was reused, the engine was reset) find nothing.
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = null
    bool operator==(const TweenId&) const = default;
};

namespace detail {

// Up to four floats: float, Vec2, Vec3 and Color values all interpolate component-wise.
struct Value4 {
    float v[4] = {0, 0, 0, 0};
};

// Recovers the IFadeable side of a faded component (see Fade in Tweens.h).
using FadeAccess = IFadeable* (*)(Component*);

}  // namespace detail
}  // namespace eng::tween
