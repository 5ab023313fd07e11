#pragma once
// VehicleSystem: the ad vehicle's appearance timer and the ride it sells, owned by the game root.
//
// Appearance: while the ad-vehicle feature is unlocked, no ride runs and no vehicle stands in the stage,
// the root's one-second tick (first of the three) counts AdVehicleShowTime; at ad_vehicle_show_time the
// loaded stage shows the vehicle (IStageWorld::ActiveOnAdVehicle) and the count starts again from 0 once
// it has gone. While it stands, each tick is one second of its stay (IStageWorld::AdVehicleStaySecond);
// its stay ends at ad_vehicle_time, or earlier when its popup closes. Leaving the stage takes it away too
// (StageLeft). A stay of 0 seconds or less shows nothing.
//
// Ride: AdVehicleActive(true) (the vehicle popup, for cash or a rewarded ad) sets the player's vehicle
// index to 1 for ad_ride_time seconds, counted by the same tick. The ride ends here, inside the change of
// AdVehiceTimeProperty to 0, so it ends in the tick that reaches 0 and the tick goes on to count the next
// appearance; it does not wait for a screen to end it. Nothing of this is saved.
#include <cstdint>

#include "engine/rx/Bag.h"
#include "engine/rx/Property.h"

class IStageWorld;
class IUserDataMode;
namespace Quilmar {
class Define;
}

class VehicleSystem {
  public:
    VehicleSystem();
    VehicleSystem(const VehicleSystem&) = delete;
    VehicleSystem& operator=(const VehicleSystem&) = delete;

    // Tunables (Quilmar::Define), read by Create.
    int32_t ad_ride_time = 0;          // seconds of one ride
    int32_t ride_cash_value = 0;       // cash price of one ride
    int32_t ad_vehicle_time = 0;       // seconds the vehicle stays once shown
    int32_t ad_vehicle_show_time = 0;  // seconds counted before the vehicle is shown

    eng::rx::Property<int32_t> AdVehiceTimeProperty{0};  // ride seconds left
    bool IsAdEquipVehicle = false;                       // a ride runs
    int32_t AdVehicleShowTime = 0;                       // seconds counted toward the next appearance
    bool IsShowAdVehicle = false;                        // the vehicle stands in the stage

    // Start-up set-up, after the save file has been read: the four tunables; no ride, nothing counted.
    void Create();
    void Create(const Quilmar::Define* table);

    // The one-second tick. The game's call asks ContentsOpenSystem whether the ad vehicle is unlocked and
    // acts on the loaded stage; with no stage loaded the appearance count waits.
    void OneSecondUpdate();
    void OneSecondUpdate(bool adVehicleUnlocked, IStageWorld* world);

    // Starts (true) or ends (false) a ride. A ride of ad_ride_time 0 or less ends at once.
    void AdVehicleActive(bool isactive);

    // The vehicle is no longer standing (its stay ended, it could not be shown, or its popup closed
    // without a ride): the count toward the next appearance starts again from 0.
    void AdVehicleGone();
    // The stage was left: whatever stood there is gone with it.
    void StageLeft() { AdVehicleGone(); }

  private:
    static IUserDataMode* CurrentMode();
    eng::rx::Bag disposables;
};
