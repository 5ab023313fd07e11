/*
 * Spreads the making of slow assets over frames. Start appends an asset to a list, Run works on
 * the front one until it is complete and then hands it to `done`, and FinishNow or Forget takes
 * one out early.
 */
#include "engine/assets/SteppedLoads.h"

#include <algorithm>
#include "engine/assets/SettingsAsset.h"

namespace eng {

bool SteppedLoads::IsMaking(std::string_view address) const {
    return std::any_of(making_.begin(), making_.end(), [&](const Making& m) { return m.address == address; });
}

void SteppedLoads::Start(std::string address, std::shared_ptr<SettingsAsset> asset) {
    making_.push_back({std::move(address), std::move(asset)});
}

// With 3 steps, an asset needing 2 completes and the next gets 1. A step that takes a whole frame
// runs only while the budget is untouched, and ends the call.
void SteppedLoads::Run(int steps, const Done& done) {
    const int budget = steps;
    while (steps > 0 && !making_.empty()) {
        const bool wholeFrame = making_.front().asset->NextStepTakesAFrame();
        if (wholeFrame && steps < budget) return;  // it opens the next frame instead
        --steps;
        const bool complete = making_.front().asset->MakeStep();
        if (complete) {
            // Taken off the list before `done` runs, so the callback may start or forget loads
            // without disturbing this entry.
            Making made = std::move(making_.front());
            making_.erase(making_.begin());
            done(made.address, std::move(made.asset));
        }
        if (wholeFrame) return;
    }
}

// Runs all remaining steps at once and returns the asset without calling `done`; null if the
// address isn't being made.
std::shared_ptr<SettingsAsset> SteppedLoads::FinishNow(std::string_view address) {
    auto it =
        std::find_if(making_.begin(), making_.end(), [&](const Making& m) { return m.address == address; });
    if (it == making_.end()) return nullptr;
    std::shared_ptr<SettingsAsset> asset = std::move(it->asset);
    making_.erase(it);
    while (!asset->MakeStep()) {
    }
    return asset;
}

void SteppedLoads::Forget(std::string_view address) {
    std::erase_if(making_, [&](const Making& m) { return m.address == address; });
}

}  // namespace eng
