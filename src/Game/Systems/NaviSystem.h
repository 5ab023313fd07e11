#pragma once
// NaviSystem: the guided first play (navigation arrows and conversation texts), owned by the game root.
// The guidance steps come with the guidance work; the shell calls these operations at start-up and when
// the drag hint closes, and they do nothing yet.
class NaviSystem {
  public:
    NaviSystem() = default;
    NaviSystem(const NaviSystem&) = delete;
    NaviSystem& operator=(const NaviSystem&) = delete;

    // Start-up set-up, after the save file has been read.
    void Create() {}
    // The first guided step and the step after it, when a first-time player closes the drag hint.
    void FirstStartNavi() {}
    void StarNexttNavi() {}
};
