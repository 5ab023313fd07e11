/*
 * Checks the short and long duration texts with fixed English unit letters against one table of
 * seconds.
 */
#include <gtest/gtest.h>
#include "Quilmar/Utility/Utility.h"

namespace {

struct TimeCase {
    int seconds;
    const char* shortText;
    const char* longText;
};

// INT32_MAX is 24855 days plus 11647 s, which is 3h 14m 7s; the short text stops after two units.
// The long text shows minutes even when they are 0.
TEST(TimeTextTest, ShortAndLongDurations) {
    const TimeCase cases[] = {
        {0, "0s", "0m 0s"},
        {59, "59s", "0m 59s"},
        {60, "1m 0s", "1m 0s"},
        {3599, "59m 59s", "59m 59s"},
        {3600, "1h 0m", "1h 0m 0s"},
        {3661, "1h 1m", "1h 1m 1s"},
        {86399, "23h 59m", "23h 59m 59s"},
        {86400, "1d 0h", "1d 0h 0m 0s"},
        {90061, "1d 1h", "1d 1h 1m 1s"},
        {INT32_MAX, "24855d 3h", "24855d 3h 14m 7s"},
        {-5, "0s", "0m 0s"},  // never shown; reads as 0
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Quilmar::Utility::GetTimeStringFormattingShort(c.seconds), c.shortText);
        EXPECT_EQ(Quilmar::Utility::GetTimeStringFormattingLong(c.seconds), c.longText);
    }
}

}  // namespace
