/*
 * Decides from environment variables alone whether a window could open, without calling SDL. With
 * no driver forced, either display variable is enough; otherwise one usable name in the forced
 * list is. Builds for systems other than Linux report no problem.
 */
#include "DisplayCheck.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace otter {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Lower-cases the names and drops empty ones, so "X11,,dummy" gives x11 and dummy.
std::vector<std::string> SplitDrivers(std::string_view list) {
    std::vector<std::string> drivers;
    size_t start = 0;
    // The last name has no comma after it: end becomes the size, and start then passes it, ending
    // the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string name(list.substr(start, end - start));
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (!name.empty()) drivers.push_back(name);
        start = end + 1;
    }
    return drivers;
}

}  // namespace

std::optional<std::string> MissingDisplay() {
#if defined(__linux__)
    const bool x11 = IsSet("DISPLAY"), wayland = IsSet("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced == nullptr || forced[0] == '\0') {
        if (x11 || wayland) return std::nullopt;
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    for (const std::string& driver : SplitDrivers(forced)) {
        if (driver == "dummy" || driver == "offscreen") continue;  // they draw nowhere
        if (driver == "x11" && !x11) continue;
        if (driver == "wayland" && !wayland) continue;
        return std::nullopt;  // another driver (or one with its display): let SDL try it
    }
    return "SDL_VIDEODRIVER=" + std::string(forced) + " opens no window";
#else
    return std::nullopt;
#endif
}

}  // namespace otter
