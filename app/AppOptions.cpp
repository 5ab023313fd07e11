/*
 * Reads the arguments once from left to right into a struct that starts at its defaults, and stops
 * at the first bad one with nullopt and a message. Plain switches set a flag, while the other
 * options take the next argument through one shared lambda, and the numeric ones then pass a
 * strict parser. A repeated option overwrites the earlier value. Help is only recorded, so a bad
 * argument after it still fails the parse.
 */
#include "AppOptions.h"

#include <charconv>
#include <string_view>

namespace otter {

const char* AppUsage() {
    return "usage: otter-shop [options]\n"
           "\n"
           "  --headless         run without a window (no display needed)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --fast             virtual clock: frames run as fast as the machine goes\n"
           "  --data-dir DIR     persistent-data folder (save file, log); default\n"
           "                     ~/.local/share/Quilmar/OtterShop/, or $OTTER_SHOP_DATA_DIR when set\n"
           "  --assets DIR       folder of the game's assets (default: assets/ of the source tree)\n"
           "  --scene ADDRESS    first scene to load (default Boot; Gallery shows every widget)\n"
           "  --screenshot FILE  write the last frame as PNG (also headless)\n"
           "  -h, --help         print this help and exit\n"
           "\n"
           "In a window, F1 opens and closes the debug console (the log). The game pauses while its window\n"
           "does not have the focus.\n";
}

namespace {
// Succeeds only when the whole text is the number: "12" passes, while "12x" stops at the x and is
// refused, as is an empty text.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's index on, so the value is not read again as an option. It is taken as
        // it stands: "--scene --fast" makes "--fast" the scene.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                if (error) *error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fast")
            o.fast = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Negatives are refused because -1 is the default that stands for no limit. Zero is
            // valid and ends the run before its first frame.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                if (error) *error = "--frames needs a whole number >= 0, got '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0) {
                if (error) *error = "--seconds needs a number >= 0, got '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else {
            if (error) *error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace otter
