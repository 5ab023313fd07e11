#pragma once
// What happened on the stage since play began, counted from each reading to the next: transport
// workers falling asleep at their nap spot and being woken, cooking stations breaking down and being
// repaired, the ad vehicle coming and going. What is so at the first reading is the start, not an event.
//
//     StageEventCounts events;
//     each frame, after reading the stage: events.Update(reading.world);
#include <cstdint>
#include <utility>
#include <vector>

#include "autoplay/WorldSnapshot.h"

namespace autoplay {

class StageEventCounts {
  public:
    void Update(const WorldSnapshot& world);
    // Another stage plays: its workers, stations and vehicle are new, what holds at its first reading is
    // its start; the counts go on.
    void NewStage();

    int64_t Naps() const { return naps; }
    int64_t Wakes() const { return wakes; }
    int64_t Breaks() const { return breaks; }
    int64_t Repairs() const { return repairs; }
    int64_t VehicleArrivals() const { return vehicleArrivals; }
    int64_t VehicleDepartures() const { return vehicleDepartures; }

  private:
    // `flags`: (key, on) as last seen. Counts a rise into `rises` and a fall into `falls`.
    void Follow(std::vector<std::pair<int32_t, bool>>& flags, int32_t key, bool on, int64_t& rises,
                int64_t& falls);

    std::vector<std::pair<int32_t, bool>> napping;  // by worker number
    std::vector<std::pair<int32_t, bool>> broken;   // by station
    bool vehicleThere = false;
    bool started = false;
    int64_t naps = 0;
    int64_t wakes = 0;
    int64_t breaks = 0;
    int64_t repairs = 0;
    int64_t vehicleArrivals = 0;
    int64_t vehicleDepartures = 0;
};

}  // namespace autoplay
