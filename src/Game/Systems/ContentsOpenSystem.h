#pragma once
// ContentsOpenSystem: whether a feature (boost button, ad vehicle, next-stage button, interstitial ads)
// is unlocked yet, owned by the game root. The unlock check comes with the timed-features work; neither
// the root nor the stage flow asks it anything.
class ContentsOpenSystem {
  public:
    ContentsOpenSystem() = default;
    ContentsOpenSystem(const ContentsOpenSystem&) = delete;
    ContentsOpenSystem& operator=(const ContentsOpenSystem&) = delete;
};
