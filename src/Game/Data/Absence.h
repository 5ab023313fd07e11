#pragma once
// How long the player was away, from the stored last-login stamp to now. Both are local wall-clock
// times, so a clock set back (or a zone change) can put the stamp after now: that counts as no
// absence, never a negative one.
#include <cstdint>

#include "engine/core/DateTime.h"

class Absence {
  public:
    // now - lastLogin, or zero when lastLogin is later.
    static eng::TimeSpan Since(eng::DateTime lastLogin, eng::DateTime now) {
        const eng::TimeSpan span = now - lastLogin;
        return span < eng::TimeSpan{} ? eng::TimeSpan{} : span;
    }
    // Whole seconds of Since, 0 .. INT32_MAX (about 68 years, beyond any real absence).
    static int32_t WholeSeconds(eng::DateTime lastLogin, eng::DateTime now) {
        const int64_t seconds = Since(lastLogin, now).Ticks() / eng::TimeSpan::kTicksPerSecond;
        return seconds > INT32_MAX ? INT32_MAX : static_cast<int32_t>(seconds);
    }
};
