#pragma once
// AdSettings ("AdSettings"): the advertising wrapper's settings. The ad units of each phone build and the
// network's published test units, which every other platform (the desktop) uses; and how the simulated
// network behaves (fill rate, latencies, forced failures), so a developer or a test can drive every path
// of the wrapper from the asset alone. Loaded by AdManager when it starts.
#include <string>
#include <vector>

#include "engine/assets/SettingsAsset.h"
#include "engine/platform/ads/AdsSettings.h"

namespace eng {
class Fields;
}

// The simulated network of the advertising SDK stand-in; a field left out keeps the SDK's default.
struct AdNetworkSettings {
    eng::ads::AdsSettings sdk;
    void Serialize(eng::Fields& fields);
};

class AdSettings : public eng::SettingsAsset {
  public:
    static constexpr const char* kAddress = "AdSettings";

    std::string adUnitIdAndroid_Reward;
    std::string adUnitIdAndroid_Interstitial;
    std::string adUnitIdIOS_Reward;
    std::string adUnitIdIOS_Interstitial;
    std::string testAdUnitId_Reward;  // the network's published test units
    std::string testAdUnitId_Interstitial;
    AdNetworkSettings network;

    void Serialize(eng::Fields& fields) override;
    // What is wrong with the values, one sentence each; empty when all is well.
    std::vector<std::string> Problems() const;
};
