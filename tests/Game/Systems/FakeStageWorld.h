#pragma once
// A stage world for the facility and upgrade rules: a set of open facilities and a log of what the rules
// asked of the pools and the ad vehicle ("worker 2", "fishing 102", "customer", "vehicle", "stay").
#include <set>
#include <string>
#include <vector>

#include "Game/Systems/IStageWorld.h"

class FakeStageWorld : public IStageWorld {
  public:
    std::set<int32_t> openFacilities;
    std::vector<std::string> calls;

    bool IsFacilityOpen(int32_t facilityidx) const override { return openFacilities.count(facilityidx) > 0; }
    void SwitchOnWorker(CasherType type) override {
        calls.push_back("worker " + std::to_string(static_cast<int32_t>(type)));
    }
    void SwitchOnFishingWorker(int32_t fishRoomFacilityIdx) override {
        calls.push_back("fishing " + std::to_string(fishRoomFacilityIdx));
    }
    void SpawnCustomer() override { calls.push_back("customer"); }
    void ActiveOnAdVehicle() override { calls.push_back("vehicle"); }
    void AdVehicleStaySecond() override { calls.push_back("stay"); }
};
