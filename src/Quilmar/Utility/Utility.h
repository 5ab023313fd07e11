#pragma once
// Quilmar::Utility: the framework's money text, duration texts, only-if-different activation and the
// screen diagonal. Stateless apart from the letter table.
#include <array>
#include <string>
#include "engine/core/BigInteger.h"

namespace eng {
class SceneObject;
}

namespace Quilmar {

class Utility {
  public:
    // The unit letters of the money text, a to z.
    static constexpr std::array<char, 26> NumberChar{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i',
                                                     'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r',
                                                     's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
    // Screen density assumed when the device does not report one (the common phone baseline), dots per inch.
    static constexpr float kFallbackDpi = 160.f;

    // Short money text: up to three digits as they are, then the leading digits, at most two more
    // digits (cut, never rounded; trailing zeros dropped) and a letter unit: 1000 -> "1a", 1050 ->
    // "1.05a", 1234567 -> "1.23b", 10^81 -> "1aa", then "Aa" and "AA" ranges up to "ZZ". A negative
    // amount is "-" and the text of its magnitude; past "ZZ" the unit stays "ZZ" and the leading part
    // keeps growing ("1000ZZ").
    static std::string CalculateMoneyToString(const eng::BigInteger& amount);

    // Seconds to "{d}d {h}h", "{h}h {m}m", "{m}m {s}s" or "{s}s" (the two largest parts from the first
    // non-zero one). Negative seconds read as 0.
    static std::string GetTimeStringFormattingShort(int seconds);
    // Seconds to "{d}d {h}h {m}m {s}s", "{h}h {m}m {s}s" or "{m}m {s}s". Negative seconds read as 0.
    static std::string GetTimeStringFormattingLong(int seconds);

    // Sets the object's own active flag only when it differs; null is ignored.
    static void SetActiveCheck(eng::SceneObject* object, bool active);

    // Screen diagonal in inches from the screen size and density (kFallbackDpi when the density is
    // unknown); logs "Getting device inches: <value>".
    static float DeviceDiagonalSizeInInches();
};

// Days, hours 0..23, minutes 0..59 and seconds 0..59 of a number of seconds (negative reads as 0).
struct TimeParts {
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    static TimeParts Of(int totalSeconds);
};

}  // namespace Quilmar
