/*
 * Turns the command line into an AutoplayOptions value and supplies the two help texts. Parsing
 * starts from the struct's defaults, overwrites one field per recognised option and stops at the
 * first bad argument, so a caller gets either a complete, range-checked set or none. The parser
 * prints nothing itself: the reason goes back through the error string. The option names stand in
 * the usage line, the help text and the parser separately, so a new option has to be added to all
 * three.
 */
#include "autoplay/AutoplayOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace autoplay {

// Ends in a newline, because RunAutoplay prints it straight after its own error line.
const char* AutoplayUsageLine() {
    return "usage: autoplay [--stage N] [--start fresh|bought] [--minutes M] [--seed S] [--data-dir DIR] "
           "[--assets DIR] [--wait-limit SECONDS] [--screenshot FILE] [--until-stage N] [--draw] "
           "[--frame-rate]\n";
}

// The defaults quoted here are plain text; they have to be changed together with the initialisers
// in AutoplayOptions.
const char* AutoplayHelp() {
    return "usage: autoplay [--stage N] [--start fresh|bought] [--minutes M] [--seed S] [--data-dir DIR] "
           "[--assets DIR] [--wait-limit SECONDS] [--screenshot FILE] [--until-stage N] [--draw] "
           "[--frame-rate]\n"
           "\n"
           "Plays the real game headless on the virtual clock with a scripted player that plays only\n"
           "through input (the joystick, taps on the HUD and the popups), and prints one line of\n"
           "key=value pairs per game minute. Exits 2 naming the rule when an invariant breaks, 3 when\n"
           "--until-stage is not reached in time, 64 on bad options, 1 when the game does not start.\n"
           "\n"
           "  --stage N             the save starts on stage N (default 1)\n"
           "  --start fresh|bought  a new player (default), or one with every facility of the stage open\n"
           "                        and every one-time upgrade of it bought, workers hired\n"
           "  --minutes M           game minutes to play, fractions allowed (default 20)\n"
           "  --seed S              seed of the game's random draws (default 1)\n"
           "  --data-dir DIR        the game's data folder, kept afterwards (default: a temporary one)\n"
           "  --assets DIR          folder of the game's assets (default: assets/ of the source tree)\n"
           "  --wait-limit SECONDS  longest a customer may wait in one state and place (default 180)\n"
           "  --screenshot FILE     draw the last frame (software renderer, 540 x 960) and write it as PNG\n"
           "  --until-stage N       stop once stage N has arrived (exit 3 when --minutes run out first)\n"
           "  --draw                draw every frame (software renderer, 540 x 960), loading included\n"
           "  --frame-rate          at the end, one line: frames per wall second of play (engine ticks\n"
           "                        only), the longest frame, and the longest while a stage loads or "
           "unloads\n"
           "  -h, --help            print this help and exit\n";
}

namespace {

// Succeeds only when the whole text is one number that fits T. Empty text, leading spaces, a
// leading plus and overflow all fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so "20m"
    // would pass as 20 without the comparison of end. In that case out has already been
    // overwritten, although the result is false.
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars accepts "inf" and "nan" for a double; this turns both away, since an endless limit
// would never be reached.
bool PositiveFinite(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

// A repeated option keeps its last value. Help does not end the parsing, so a bad option after -h
// still fails. A null error is allowed and merely drops the reason.
std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, const char* const* argv, std::string* error) {
    AutoplayOptions o;
    auto fail = [error](std::string why) -> std::optional<AutoplayOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            o.help = true;
            continue;
        }
        // Flags take no value, so they are finished before the code below consumes the next
        // argument.
        if (option == "--draw" || option == "--frame-rate") {
            (option == "--draw" ? o.draw : o.frameRate) = true;
            continue;
        }
        // Checked before a value is fetched, so that a mistyped last option is reported as unknown
        // and not as lacking a value.
        const bool takesValue = option == "--stage" || option == "--start" || option == "--minutes" ||
                                option == "--seed" || option == "--data-dir" || option == "--assets" ||
                                option == "--wait-limit" || option == "--screenshot" ||
                                option == "--until-stage";
        if (!takesValue) return fail("unknown option '" + std::string(option) + "'");
        if (i + 1 >= argc) return fail(std::string(option) + " needs a value");
        // The next argument is the value whatever it looks like: "--stage --draw" fails as a bad
        // number and does not switch drawing on.
        const std::string_view value = argv[++i];
        const std::string got = ", got '" + std::string(value) + "'";
        if (option == "--stage") {
            if (!ParseNumber(value, o.stage) || o.stage < 1)
                return fail("--stage needs a whole number >= 1" + got);
        } else if (option == "--until-stage") {
            // Zero is the field's way of saying that no stage is awaited, so it cannot be given
            // explicitly.
            if (!ParseNumber(value, o.untilStage) || o.untilStage < 2)
                return fail("--until-stage needs a whole number >= 2" + got);
        } else if (option == "--start") {
            if (value == "fresh")
                o.start = StartKind::Fresh;
            else if (value == "bought")
                o.start = StartKind::Bought;
            else
                return fail("--start needs 'fresh' or 'bought'" + got);
        } else if (option == "--minutes") {
            if (!ParseNumber(value, o.minutes) || !PositiveFinite(o.minutes))
                return fail("--minutes needs a number > 0" + got);
        } else if (option == "--seed") {
            // No range check is needed: for an unsigned type from_chars refuses a minus sign, so
            // "-1" already fails.
            if (!ParseNumber(value, o.seed)) return fail("--seed needs a whole number >= 0" + got);
        } else if (option == "--wait-limit") {
            if (!ParseNumber(value, o.waitLimitSeconds) || !PositiveFinite(o.waitLimitSeconds))
                return fail("--wait-limit needs a number of seconds > 0" + got);
        } else if (option == "--screenshot") {
            // An empty name would otherwise read as no screenshot wanted.
            if (value.empty()) return fail("--screenshot needs a file name");
            o.screenshot = value;
        } else if (value.empty()) {
            // Covers both folder options at once. An empty string in either field selects the
            // default folder, so it is refused when typed.
            return fail(std::string(option) + " needs a folder");
        } else if (option == "--data-dir") {
            o.dataDir = value;
        } else {
            // Only --assets is left here. An option added to takesValue without a branch of its
            // own would end up in this field too.
            o.assetsDir = value;
        }
    }
    return o;
}

}  // namespace autoplay
