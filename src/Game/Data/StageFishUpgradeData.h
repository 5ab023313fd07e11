#pragma once
// The level of one food kind; kept across stages, replaced only by loading a file.
#include <cstdint>

class StageFishUpgradeData {
  public:
    StageFishUpgradeData(int32_t fishIdx, int32_t level) : FishIdx(fishIdx), Level(level) {}

    int32_t FishIdx = 0;  // key of Quilmar::FishInfo
    int32_t Level = 1;    // 1 and up
};
