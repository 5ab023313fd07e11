#pragma once
// BoostSystem: the sale boost that a rewarded ad grants, owned by the game root. While it runs every sale
// value is doubled (FacilitySystem reads IsBoostOnProperty at each sale).
//
// The seconds left live in the current data set's saved BoostTime, so a running boost survives a restart
// and goes on from where it was. They count down on the root's one-second tick (second of the three),
// which runs only in the foreground: time away is never counted.
#include <cstdint>

#include "engine/rx/Property.h"

class IUserDataMode;
namespace Quilmar {
class Define;
}

class BoostSystem {
  public:
    BoostSystem() = default;
    BoostSystem(const BoostSystem&) = delete;
    BoostSystem& operator=(const BoostSystem&) = delete;

    // True while a boost runs: every sale value is doubled.
    eng::rx::Property<bool> IsBoostOnProperty{false};
    int32_t boost_time = 0;  // seconds of one boost ("boost_time")

    // Start-up set-up, after the save file has been read: reads boost_time; the boost is on exactly when
    // the saved seconds are above 0.
    void Create();
    void Create(const Quilmar::Define* table);
    // Starts a boost of boost_time seconds; one bought while a boost runs starts over (set, not added).
    void AddBoosTime();
    // Ends the boost: the seconds go to 0, then the flag goes off.
    void BoostOff();
    // The one-second tick: one second less while the boost runs; it ends in the tick that reaches 0.
    void UpdateOneSecond();

  private:
    static IUserDataMode* CurrentMode();
};
