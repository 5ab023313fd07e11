#pragma once
// Outcome of the back-end SDK's check of the services it depends on. 0 means all available; the game
// logs any other value as an error and carries on.
#include <string_view>

namespace eng::backend {

enum class DependencyStatus {
    Available = 0,
    Missing = 1,         // a required service is not installed on the device
    UpdateRequired = 2,  // a required service is too old
    Disabled = 3,        // a required service is switched off by the user
    Unavailable = 4,     // any other reason
};

std::string_view ToString(DependencyStatus status);

}  // namespace eng::backend
