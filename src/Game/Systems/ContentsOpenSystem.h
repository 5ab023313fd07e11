#pragma once
// ContentsOpenSystem: whether a feature (boost button, ad vehicle, next-stage button, interstitial ads) is
// unlocked yet, owned by the game root. It holds no state: the answer comes from the feature's
// Quilmar::ContentsOpenCheck row and the current stage's facility records. A feature unlocks on its row's
// stage once the row's facility is open there, and stays unlocked on every later stage; on an earlier
// stage, and without a row, it is locked.
#include <cstdint>

class StageData;
namespace Quilmar {
class ContentsOpenCheck;
}

class ContentsOpenSystem {
  public:
    // The key of the Quilmar::ContentsOpenCheck table.
    enum class ContentsOpenType : int32_t {
        BoostBuff = 1,
        AdVehicle = 2,
        NextStageBtn = 3,
        Interstitial = 4
    };

    ContentsOpenSystem() = default;
    ContentsOpenSystem(const ContentsOpenSystem&) = delete;
    ContentsOpenSystem& operator=(const ContentsOpenSystem&) = delete;

    // Reads Quilmar::Tables and the current data set's stage; locked while no data set is loaded.
    bool ContentsOpenCheck(ContentsOpenType opentype) const;
    // Looking the row's facility record up appends a closed record to `stage` when it has none, whatever
    // the answer.
    static bool ContentsOpenCheck(ContentsOpenType opentype, StageData& stage,
                                  const Quilmar::ContentsOpenCheck* table);
};
