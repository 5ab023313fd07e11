/*
 * Counts changes between successive stage readings by comparing each flag with the value
 * remembered from the reading before. The first reading, and the first after NewStage, only fills
 * that memory.
 */
#include "autoplay/StageEventCounts.h"

#include <algorithm>

namespace autoplay {

void StageEventCounts::Follow(std::vector<std::pair<int32_t, bool>>& flags, int32_t key, bool on,
                              int64_t& rises, int64_t& falls) {
    auto it = std::find_if(flags.begin(), flags.end(), [key](const auto& f) { return f.first == key; });
    if (it == flags.end()) {
        // A worker hired or a station seen for the first time: an event only if it starts so mid-play.
        if (on && started) ++rises;
        flags.emplace_back(key, on);
        return;
    }
    if (on && !it->second) ++rises;
    if (!on && it->second) ++falls;
    it->second = on;
}

void StageEventCounts::NewStage() {
    // The same keys can come up on the next stage, where a flag left over from this one would
    // count a false wake or repair.
    napping.clear();
    broken.clear();
    vehicleThere = false;
    started = false;
}

void StageEventCounts::Update(const WorldSnapshot& world) {
    for (const WorkerView& w : world.workers) Follow(napping, w.number, w.napping, naps, wakes);
    for (const StationView& s : world.stations) Follow(broken, s.facilityIdx, s.broken, breaks, repairs);
    const bool there = world.vehicle.has_value();
    if (started && there && !vehicleThere) ++vehicleArrivals;
    if (started && !there && vehicleThere) ++vehicleDepartures;
    vehicleThere = there;
    // Set last, so that workers, stations and vehicle of the first reading are all taken as the
    // starting state.
    started = true;
}

}  // namespace autoplay
