#pragma once
// GameNotificationSystem: the red-dot rules and the HUD notices, owned by the game root. The rules come
// with the notifications work; the start-up calls Create, which has nothing to set up yet.
class GameNotificationSystem {
  public:
    GameNotificationSystem() = default;
    GameNotificationSystem(const GameNotificationSystem&) = delete;
    GameNotificationSystem& operator=(const GameNotificationSystem&) = delete;

    // Start-up set-up, after the save file has been read.
    void Create() {}
};
