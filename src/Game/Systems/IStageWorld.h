#pragma once
// IStageWorld: what the rule systems ask of the loaded stage (its facility components, its worker pools,
// its customers and the ad vehicle). The stage root implements it once the stage world is built; until
// then LoadedStageWorld() has no stage to give, so routes find no open facility and bought staff or
// customer upgrades have no pool to draw from. Tests hand the rules their own world.
#include <cstdint>

class IStageWorld {
  public:
    // The worker kind, the key of the stage's worker pools.
    enum class CasherType : int32_t { CounterCasher = 1, CarryCasher = 2, FishingCasher = 3 };

    virtual ~IStageWorld() = default;

    // Whether the stage has a facility component with this index and that facility is open.
    virtual bool IsFacilityOpen(int32_t facilityidx) const = 0;
    // Switches on the first pooled worker of the kind that is not active: placed at the world origin,
    // made active, then initialised. Nothing happens when every worker of the kind is active.
    virtual void SwitchOnWorker(CasherType type) = 0;
    // As SwitchOnWorker(FishingCasher), then binds that worker to the fish room with this facility index.
    virtual void SwitchOnFishingWorker(int32_t fishRoomFacilityIdx) = 0;
    // Creates one customer (customer index 1) at the stage's start waypoint.
    virtual void SpawnCustomer() = 0;
    // Shows the ad vehicle at one of the stage's vehicle points, with its notice. When it cannot (no
    // vehicle point, or the vehicle's template did not load) the vehicle timer hears that nothing stands
    // (VehicleSystem::AdVehicleGone).
    virtual void ActiveOnAdVehicle() = 0;
    // One second of the shown vehicle's stay; the stay ends when its time is used up.
    virtual void AdVehicleStaySecond() = 0;
};

// The loaded stage's world, or null when no stage world is loaded.
IStageWorld* LoadedStageWorld();
