/*
 * Derives the steps shown from how far the guidance's queue has shrunk, and reports the end once.
 */
#include "autoplay/GuidanceWatch.h"

#include <algorithm>

#include "Game/Systems/NaviSystem.h"

namespace autoplay {

bool GuidanceWatch::Update(const NaviSystem& navi) {
    constexpr int32_t kSteps = static_cast<int32_t>(NaviSystem::NaviType::End);
    // Without this test, an empty queue before the start would count as every step shown.
    if (navi.IsNaviOn || !navi.NaviQueue.empty())
        shown = std::max(shown, kSteps - static_cast<int32_t>(navi.NaviQueue.size()));
    if (ended || navi.IsNaviOn || shown < kSteps) return false;
    ended = true;
    return true;
}

}  // namespace autoplay
