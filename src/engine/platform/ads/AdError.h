#pragma once
// Why a load or a show did not happen, as the advertising SDK reports it.
#include <string>
#include <string_view>

namespace eng::ads {

enum class AdErrorCode {
    None,            // no error (a successful load's report)
    NoFill,          // the network had no ad for the unit
    NetworkError,    // the request could not reach the network
    Internal,        // the network failed on its side
    NotInitialized,  // the SDK was not initialised (or its initialisation failed)
    NotLoaded,       // show of a unit with no loaded ad (never loaded, or already shown)
    FailedToShow,    // a loaded ad could not be presented
    Cancelled,       // the load was superseded by a newer load of the unit, or the unit was destroyed
};

struct AdError {
    AdErrorCode code = AdErrorCode::None;
    std::string message;  // human-readable, English; empty when code is None
};

std::string_view ToString(AdErrorCode code);

}  // namespace eng::ads
