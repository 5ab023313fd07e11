/*
 * Formats money and durations as short text, switches objects on or off only when needed, and
 * measures the screen. Money works on the decimal digits of the number, so amounts of arbitrary
 * size need no division; Unit then supplies the letters. Both duration formats split their seconds
 * through TimeParts::Of.
 */
#include "Quilmar/Utility/Utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"

namespace Quilmar {

namespace {

// n = digits - 1. Unit ranges by n: lower single letter up to 80, lower pair up to 2108, upper+lower up
// to 4136, upper pair from 4137; the last unit "ZZ" is q = 2054.
constexpr int kLastUnitGroup = 2054;

// Letters for the thousands group q, counted like spreadsheet columns, with no zero digit.
// Subtracting 26, 702 or 1378 restarts the count at 1 in each range: q = 27 becomes k = 1 and
// gives "aa", q = 703 gives "Aa".
std::string Unit(int n, int q) {
    int k = n <= 80 ? q : n <= 2108 ? q - 26 : n <= 4136 ? q - 702 : q - 1378;
    int lo = k % 26;
    int hi = k / 26;
    char low;
    if (lo == 0) {
        low = 'z';
        // A multiple of 26 ends in 'z' and borrows from the high letter: k = 26 gives "az", not
        // "bz".
        --hi;
    } else {
        low = Utility::NumberChar[lo - 1];
    }
    char high = Utility::NumberChar[std::clamp(hi, 0, 25)];
    if (n <= 80) return std::string(1, low);
    if (n <= 2108) return {high, low};
    if (n <= 4136) return {static_cast<char>(std::toupper(high)), low};
    return {static_cast<char>(std::toupper(high)), static_cast<char>(std::toupper(low))};
}

}  // namespace

TimeParts TimeParts::Of(int totalSeconds) {
    int t = std::max(0, totalSeconds);
    // 100000 seconds gives 1 day, 3 hours, 46 minutes and 40 seconds.
    return {t / 86400, t / 3600 % 24, t / 60 % 60, t % 60};
}

std::string Utility::CalculateMoneyToString(const eng::BigInteger& amount) {
    if (amount.Sign() < 0) return "-" + CalculateMoneyToString(eng::BigInteger::Abs(amount));
    const std::string s = amount.ToString();
    if (s.size() <= 3) return s;
    const int n = static_cast<int>(s.size()) - 1;
    // For 1234567, n is 6 and q is 2, which leaves one leading digit and the unit "b".
    const int q = std::min(n / 3, kLastUnitGroup);
    const int headLength = n - 3 * q + 1;  // 1..3, more only past the last unit
    // The remainder is capped at 2 so that n stays within the last group however long the number
    // is.
    const std::string unit = Unit(3 * q + std::min(n - 3 * q, 2), q);
    // At least four digits are present here, so q is 1 or more and both reads stay inside the
    // string.
    const char d1 = s[headLength];
    const char d2 = s[headLength + 1];
    std::string out = s.substr(0, headLength);
    // The second decimal is tested first because it forces the first to be written even when that
    // is 0, as in "1.05a".
    if (d2 != '0') {
        out += '.';
        out += d1;
        out += d2;
    } else if (d1 != '0') {
        out += '.';
        out += d1;
    }
    return out + unit;
}

std::string Utility::GetTimeStringFormattingShort(int seconds) {
    const TimeParts t = TimeParts::Of(seconds);
    // Clamped like TimeParts::Of, so the chosen format and the parts agree for negative input.
    const int total = std::max(0, seconds);
    if (total >= 86400) return eng::Format("{0}d {1}h", t.days, t.hours);
    if (total >= 3600) return eng::Format("{0}h {1}m", t.hours, t.minutes);
    if (total >= 60) return eng::Format("{0}m {1}s", t.minutes, t.seconds);
    return eng::Format("{0}s", t.seconds);
}

std::string Utility::GetTimeStringFormattingLong(int seconds) {
    const TimeParts t = TimeParts::Of(seconds);
    const int total = std::max(0, seconds);
    if (total >= 86400) return eng::Format("{0}d {1}h {2}m {3}s", t.days, t.hours, t.minutes, t.seconds);
    if (total >= 3600) return eng::Format("{0}h {1}m {2}s", t.hours, t.minutes, t.seconds);
    return eng::Format("{0}m {1}s", t.minutes, t.seconds);
}

void Utility::SetActiveCheck(eng::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

float Utility::DeviceDiagonalSizeInInches() {
    float dpi = eng::Platform::ScreenDpi();
    // The negated comparison also catches NaN, which a plain dpi <= 0 would let through.
    if (!(dpi > 0.f) || !std::isfinite(dpi)) dpi = kFallbackDpi;
    const float width = static_cast<float>(eng::Platform::ScreenWidth()) / dpi;
    const float height = static_cast<float>(eng::Platform::ScreenHeight()) / dpi;
    const float inches = std::sqrt(width * width + height * height);
    eng::Log::Info("Getting device inches: " + eng::ToFormatText(inches));
    return inches;
}

}  // namespace Quilmar
