#pragma once
// Ad kinds and the network's published test units (they always fill; the game uses them off-phone).
#include <string_view>

namespace eng::ads {

enum class AdFormat { Rewarded, Interstitial };

// Both start with AdsSettings' default testUnitPrefix.
inline constexpr std::string_view kTestRewardedUnit = "otter-test/rewarded";
inline constexpr std::string_view kTestInterstitialUnit = "otter-test/interstitial";

}  // namespace eng::ads
