#pragma once
// NoticeComponent: one of the HUD's notice icons, each pointing at a world object that needs the player.
// The icons come with the HUD; what is here is the kind of notice, which the world components that add
// and remove notices (GameNotificationSystem::AddNoti, RemoveNoti) name.
#include <cstdint>

class NoticeComponent {
  public:
    enum class NoticeType : int32_t {
        None = 0,
        Seaweed = 1,  // the ad vehicle stands in the stage
        Nap = 2,      // a transport worker naps
        Break = 3,    // a cooking station broke down
    };
};
