/*
 * Maps an error code to the name of its enumerator, as a view of a string literal that stays valid
 * throughout. A value outside the enumerators passes the switch and gives "Unknown".
 */
#include "engine/platform/ads/AdError.h"

namespace eng::ads {

std::string_view ToString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::None:
            return "None";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::Internal:
            return "Internal";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::NotLoaded:
            return "NotLoaded";
        case AdErrorCode::FailedToShow:
            return "FailedToShow";
        case AdErrorCode::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

}  // namespace eng::ads
