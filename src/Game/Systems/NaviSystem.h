#pragma once
// NaviSystem: the guided first play (navigation arrows and conversation texts), owned by the game root.
// The guidance steps come with the guidance work; the shell and the screens call these operations and
// read these fields already, and until then the guidance never runs and the calls do nothing.
#include <cstdint>

class NaviSystem {
  public:
    // The guided steps, in the order they are shown.
    enum class NaviType : int32_t {
        Conversation_1 = 0,
        Counter = 1,
        Rack_01 = 2,
        Fish_01 = 3,
        Fishing = 4,
        GoToBucket = 5,
        RackFishAdd = 6,
        CalcCounter = 7,
        WaitCalc = 8,
        UpgradeStart = 9,
        UpgradeBtn = 10,
        CloseUpgradeBtn = 11,
        End = 12,
    };

    NaviSystem() = default;
    NaviSystem(const NaviSystem&) = delete;
    NaviSystem& operator=(const NaviSystem&) = delete;

    // The guidance runs.
    bool IsNaviOn = false;
    // A marker of the step some world components and screens wait for.
    NaviType CurNaviOnType = NaviType::End;

    // Start-up set-up, after the save file has been read.
    void Create() {}
    // The first guided step and the step after it, when a first-time player closes the drag hint.
    void FirstStartNavi() {}
    void StarNexttNavi() {}
    // The guidance trigger: the player did what leads to the step `type`.
    void NextNavi(NaviType /*type*/) {}
    // Hides the arrow and every marker.
    void NaviOff(NaviType /*naviontype*/) {}
};
