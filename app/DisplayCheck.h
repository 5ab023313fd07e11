#pragma once
// Whether a window can be shown here, looked at before SDL starts: without a display the player reads
// one line of ours instead of SDL's own complaints.
#include <optional>
#include <string>

namespace otter {

// Why no window can be shown (e.g. "neither DISPLAY nor WAYLAND_DISPLAY is set"), or nullopt when a
// display seems to be there. SDL_VIDEODRIVER, when set, is taken as the list of drivers SDL will try.
std::optional<std::string> MissingDisplay();

}  // namespace otter
