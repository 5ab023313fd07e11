/*
 * Binds the ad settings to the named fields of their asset and checks the resulting values.
 * AdSettings::Serialize handles the six unit ids and hands the nested network object on as one
 * field, whose own Serialize covers the simulated SDK. Problems then works on the members as they
 * stand and returns text instead of stopping or correcting anything, so the caller decides what a
 * bad value means. Its messages name values by their asset path, such as network.fillRate.
 */
#include "Game/Shell/AdSettings.h"

#include <array>

#include <fmt/format.h>

#include "engine/assets/Fields.h"

namespace {

// Pairs the text used in the asset with the enum value. The array size is written out, so a new
// kind needs both its row and a higher count.
constexpr std::array<eng::EnumName<eng::ads::LoadFailKind>, 4> kLoadFailKindNames{{
    {"None", eng::ads::LoadFailKind::None},
    {"NoFill", eng::ads::LoadFailKind::NoFill},
    {"NetworkError", eng::ads::LoadFailKind::NetworkError},
    {"Internal", eng::ads::LoadFailKind::Internal},
}};
constexpr std::array<eng::EnumName<eng::ads::ShowFailKind>, 2> kShowFailKindNames{{
    {"None", eng::ads::ShowFailKind::None},
    {"FailedToShow", eng::ads::ShowFailKind::FailedToShow},
}};

}  // namespace

// The quoted keys, not the C++ member names, tie the asset to the struct. Renaming a key makes
// existing assets miss it, and the value then stays at the SDK's default.
void AdNetworkSettings::Serialize(eng::Fields& fields) {
    fields.Field("fillRate", sdk.fillRate);
    fields.Field("randomSeed", sdk.randomSeed);
    fields.Field("initializeLatencySeconds", sdk.initializeLatencySeconds);
    fields.Field("loadLatencySeconds", sdk.loadLatencySeconds);
    fields.Field("showDurationSeconds", sdk.showDurationSeconds);
    fields.Field("failInitialize", sdk.failInitialize);
    // The name table goes along so that the asset can say "NoFill" rather than a number.
    fields.Field("failLoadKind", sdk.failLoadKind, kLoadFailKindNames);
    fields.Field("throwOnLoad", sdk.throwOnLoad);
    fields.Field("failShowKind", sdk.failShowKind, kShowFailKindNames);
    fields.Field("rewardBeforeClose", sdk.rewardBeforeClose);
    fields.Field("userClosesEarly", sdk.userClosesEarly);
    fields.Field("userClicks", sdk.userClicks);
    fields.Field("testUnitPrefix", sdk.testUnitPrefix);
    fields.Field("rewardType", sdk.rewardType);
    fields.Field("rewardAmount", sdk.rewardAmount);
    fields.Field("paidValueMicros", sdk.paidValueMicros);
    fields.Field("paidCurrencyCode", sdk.paidCurrencyCode);
}

void AdSettings::Serialize(eng::Fields& fields) {
    fields.Field("adUnitIdAndroid_Reward", adUnitIdAndroid_Reward);
    fields.Field("adUnitIdAndroid_Interstitial", adUnitIdAndroid_Interstitial);
    fields.Field("adUnitIdIOS_Reward", adUnitIdIOS_Reward);
    fields.Field("adUnitIdIOS_Interstitial", adUnitIdIOS_Interstitial);
    fields.Field("testAdUnitId_Reward", testAdUnitId_Reward);
    fields.Field("testAdUnitId_Interstitial", testAdUnitId_Interstitial);
    fields.Field("network", network);
}

// Gathers every problem in one pass, so several mistakes can be corrected together. The order is
// fixed: units first, then the network values.
std::vector<std::string> AdSettings::Problems() const {
    std::vector<std::string> problems;
    // Pairs each key with a pointer to its member, which avoids copying the strings. The names
    // repeat the keys in Serialize and must change with them.
    const std::pair<const char*, const std::string*> units[] = {
        {"adUnitIdAndroid_Reward", &adUnitIdAndroid_Reward},
        {"adUnitIdAndroid_Interstitial", &adUnitIdAndroid_Interstitial},
        {"adUnitIdIOS_Reward", &adUnitIdIOS_Reward},
        {"adUnitIdIOS_Interstitial", &adUnitIdIOS_Interstitial},
        {"testAdUnitId_Reward", &testAdUnitId_Reward},
        {"testAdUnitId_Interstitial", &testAdUnitId_Interstitial},
    };
    for (const auto& [name, unit] : units)
        if (unit->empty())
            problems.push_back(fmt::format("{} is empty: that build can show no such ad", name));

    const eng::ads::AdsSettings& sdk = network.sdk;
    // The range test is negated as a whole so that NaN is caught too: every comparison with NaN is
    // false, so the negation reports it. Both ends are allowed; 1.5 is reported.
    if (!(sdk.fillRate >= 0.0 && sdk.fillRate <= 1.0))
        problems.push_back(fmt::format("network.fillRate is {}; it must be from 0 to 1", sdk.fillRate));
    const std::pair<const char*, double> latencies[] = {
        {"initializeLatencySeconds", sdk.initializeLatencySeconds},
        {"loadLatencySeconds", sdk.loadLatencySeconds},
    };
    for (const auto& [name, seconds] : latencies)
        if (!(seconds >= 0.0))
            problems.push_back(fmt::format("network.{} is {}; it must be 0 or more", name, seconds));
    // Unlike the latencies, zero is refused here: 0 passes the loop above but is reported for the
    // show duration.
    if (!(sdk.showDurationSeconds > 0.0)) {
        problems.push_back(
            fmt::format("network.showDurationSeconds is {}; it must be above 0", sdk.showDurationSeconds));
    }
    if (sdk.rewardAmount < 0)
        problems.push_back(fmt::format("network.rewardAmount is {}; it must be 0 or more", sdk.rewardAmount));
    return problems;
}
