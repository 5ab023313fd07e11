#pragma once
#include "AppOptions.h"

namespace otter {

// Opens the engine (window or headless), loads the first scene and runs frames until quit or a limit.
// Returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace otter
