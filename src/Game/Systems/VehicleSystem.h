#pragma once
// VehicleSystem: the ad vehicle's appearance timer and the ride it sells, owned by the game root. The
// timers come with the timed-features work; the root calls Create at start-up and OneSecondUpdate from
// its one-second tick (first of the three), and both do nothing yet.
class VehicleSystem {
  public:
    VehicleSystem() = default;
    VehicleSystem(const VehicleSystem&) = delete;
    VehicleSystem& operator=(const VehicleSystem&) = delete;

    void Create() {}
    void OneSecondUpdate() {}
};
