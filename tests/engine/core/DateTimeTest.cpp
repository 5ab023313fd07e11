/*
 * Checks calendar dates and time spans that are both stored as counts of 100-nanosecond ticks,
 * with dates counted from the start of year 1. Known dates are converted to ticks and back, whole
 * years are walked day by day, and arithmetic is pushed past both ends of the range, where it must
 * saturate instead of wrapping. Further tests cover the strict HTTP date form, Unix seconds and
 * conversion to local time. The local time test changes the TZ variable of the whole process, so a
 * small scope object restores it afterwards.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(DateTimeTest, TicksOfKnownDatesAndFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
        int dayOfWeek;
        const char* text;
    };
    // Weekdays count from 0 for Sunday. In the fourth row, 29 February is 59 days after 1 January
    // (31 + 28), and 12:30:15 is 43200 + 1800 + 15 = 45015 seconds. The last row lies 9,999,999
    // ticks below the maximum because the range ends at the final tick of that second.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, "0001-01-01 00:00:00"},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 4, "1970-01-01 00:00:00"},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 6, "2000-01-01 00:00:00"},
        {2000, 2, 29, 12, 30, 15, 630822816000000000 + (59 * 86400LL + 45015) * 10'000'000, 2,
         "2000-02-29 12:30:15"},
        {1994, 11, 6, 8, 49, 37, 629197085770000000, 0, "1994-11-06 08:49:37"},
        {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - 9'999'999, 5, "9999-12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(DateTime::FromTicks(c.ticks), t);
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTimeTest, FromPartsRejectsOutOfRangeFieldsAndTheConstructorClamps) {
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29).has_value());
    // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February. Hour 24 and second
    // 60 are refused too, which leaves no room for leap seconds.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0},
                          {1900, 2, 29, 0, 0, 0},
                          {0, 1, 1, 0, 0, 0},
                          {10000, 1, 1, 0, 0, 0},
                          {2020, 13, 1, 0, 0, 0},
                          {2020, 4, 31, 0, 0, 0},
                          {2020, 1, 0, 0, 0, 0},
                          {2020, 1, 1, 24, 0, 0},
                          {2020, 1, 1, 0, 60, 0},
                          {2020, 1, 1, 0, 0, 60},
                          {2020, 1, 1, -1, 0, 0},
                          {2024, 2, 30, 0, 0, 0},
                          {2100, 2, 29, 0, 0, 0},
                          {2020, 1, 32, 0, 0, 0},
                          {2020, -1, 1, 0, 0, 0},
                          // Wrap to valid fields if only their low byte were kept.
                          {2020, 257, 1, 0, 0, 0},
                          {2020, 1, 257, 0, 0, 0}};
    for (const auto& f : bad) {
        SCOPED_TRACE(std::to_string(f[0]) + "-" + std::to_string(f[1]) + "-" + std::to_string(f[2]));
        EXPECT_FALSE(DateTime::FromParts(f[0], f[1], f[2], f[3], f[4], f[5]).has_value());
    }
    Log::SetStderr(false);
    LogCapture capture;
    // The constructor has no way to report failure, so it moves the day to the last one of the
    // month and logs a single error.
    EXPECT_EQ(DateTime(2023, 2, 30).ToString(), "2023-02-28 00:00:00");
    Log::SetStderr(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(DateTimeTest, DaysFollowEachOtherThroughLeapYearsAndCenturyTurns) {
    struct Case {
        int year;
        int days;
    };
    // The 4 / 100 / 400 rule where an off-by-one calendar shows, and the two ends of the range.
    const Case cases[] = {{1, 365},    {4, 366},    {100, 365},  {400, 366},  {1600, 366},
                          {1700, 365}, {1900, 365}, {1999, 365}, {2000, 366}, {2023, 365},
                          {2024, 366}, {2100, 365}, {2400, 366}, {9996, 366}, {9999, 365}};
    const TimeSpan oneDay = TimeSpan::FromDays(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime first(c.year, 1, 1);
        // The difference between the first and the last day is one less than the number of days,
        // hence the + 1.
        EXPECT_EQ((DateTime(c.year, 12, 31) - first).Days() + 1, c.days);
        // Year 1 is left out because the day before it would lie below tick 0, where the
        // subtraction saturates.
        if (c.year > 1) {
            const DateTime eve = first - oneDay;
            // Packs the date into one decimal number, so 31 December 1999 becomes 19991231 and one
            // comparison covers all three fields.
            EXPECT_EQ(eve.Year() * 10000 + eve.Month() * 100 + eve.Day(), (c.year - 1) * 10000 + 1231);
        }
        DateTime previous = first;
        for (int n = 1; n < c.days; ++n) {
            // Each date is reached from 1 January by adding n whole days, so this checks the
            // conversion from ticks to fields. FromParts below checks the opposite direction for
            // the same day.
            const DateTime t = first + TimeSpan::FromTicks(n * oneDay.Ticks());
            const bool nextInMonth = t.Day() == previous.Day() + 1 && t.Month() == previous.Month();
            // No case for December to January is needed, since the loop stays within one year.
            const bool nextMonth = t.Day() == 1 && t.Month() == previous.Month() + 1;
            ASSERT_TRUE(nextInMonth || nextMonth) << previous.ToString() << " -> " << t.ToString();
            ASSERT_EQ(t.Year(), c.year) << t.ToString();
            ASSERT_EQ(t.DayOfWeek(), (previous.DayOfWeek() + 1) % 7) << t.ToString();
            ASSERT_EQ(DateTime::FromParts(t.Year(), t.Month(), t.Day()), t) << t.ToString();
            previous = t;
        }
        EXPECT_EQ(previous.Month() * 100 + previous.Day(), 1231);
    }
}

TEST(DateTimeTest, ArithmeticWithTimeSpansSaturatesAtTheRangeEnds) {
    DateTime start(2020, 12, 31, 23, 59, 30);
    EXPECT_EQ(start.AddSeconds(45).ToString(), "2021-01-01 00:00:15");
    // 2020 is a leap year, so going back 366 days from 31 December lands on 31 December 2019.
    EXPECT_EQ(start.AddSeconds(-86400.0 * 366).ToString(), "2019-12-31 23:59:30");
    EXPECT_EQ(start.AddSeconds(0.00000005).Ticks() - start.Ticks(), 1);  // rounds to the nearest tick
    EXPECT_EQ((start + TimeSpan::FromHours(1)) - start, TimeSpan::FromSeconds(3600));
    EXPECT_DOUBLE_EQ((DateTime(2020, 1, 2) - DateTime(2020, 1, 1)).TotalSeconds(), 86400.0);
    EXPECT_DOUBLE_EQ((DateTime(2020, 1, 1) - DateTime(2020, 1, 2)).TotalHours(), -24.0);
    EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 1, 0, 0, 1));

    EXPECT_EQ(start.AddSeconds(1e30).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(start.AddSeconds(-1e30).Ticks(), 0);
    EXPECT_EQ((start + TimeSpan::FromTicks(INT64_MAX)).Ticks(), DateTime::kMaxTicks);
    // Subtracting the most negative span must move forward to the upper end. Negating the span
    // first would overflow, because -INT64_MIN does not fit in int64_t.
    EXPECT_EQ((start - TimeSpan::FromTicks(INT64_MIN)).Ticks(), DateTime::kMaxTicks);
    // NaN leaves the date unchanged, as it has no order that saturation could use.
    EXPECT_EQ(start.AddSeconds(std::nan("")), start);
    EXPECT_EQ(DateTime::FromTicks(-5).Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicks(INT64_MAX).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, TimeSpanComponentsTruncateTowardZero) {
    // The components are the parts left after removing the larger units, so Hours() is 3 and not
    // 51. Negating the span gives -5.9 seconds, which must read as -5 and not round down to -6.
    TimeSpan span = TimeSpan::FromSeconds(((2 * 24 + 3) * 60 + 4) * 60 + 5.9);  // 2d 3h 4m 5.9s
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -2);
    EXPECT_EQ(negative.Seconds(), -5);
    EXPECT_NEAR(TimeSpan::FromMinutes(90).TotalHours(), 1.5, 1e-12);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::kTicksPerDay);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan::FromTicks(INT64_MAX) + TimeSpan::FromTicks(1)).Ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan::FromTicks(INT64_MIN) - TimeSpan::FromTicks(1)).Ticks(), INT64_MIN);
}

TEST(DateTimeTest, ParseHttpDateAcceptsOnlyTheExactForm) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: rejected
    };
    // The weekday is redundant in this form, yet it must agree with the date. The row with "+7"
    // catches number parsing that accepts a sign, and the two rows for 1 March 2100 catch a
    // calendar that treats 2100 as a leap year.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 08:49:37"},
        {"Thu, 29 Feb 2024 23:59:59 GMT", "2024-02-29 23:59:59"},
        {"Sat, 01 Jan 2000 00:00:00 GMT", "2000-01-01 00:00:00"},
        {"Fri, 31 Dec 9999 23:59:59 GMT", "9999-12-31 23:59:59"},
        {"Tue, 29 Feb 2000 00:00:00 GMT", "2000-02-29 00:00:00"},
        {"Mon, 06 Nov 1994 08:49:37 GMT", nullptr},  // wrong weekday
        {"sun, 06 Nov 1994 08:49:37 GMT", nullptr},  // case matters
        {"Sun, 06 nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 6 Nov 1994 08:49:37 GMT", nullptr},  // two-digit day
        {"Sun,  6 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 94 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49:37 UTC", nullptr},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", nullptr},
        {" Sun, 06 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49:37", nullptr},
        {"Sunday, 06-Nov-94 08:49:37 GMT", nullptr},  // RFC 850 form
        {"Sun Nov  6 08:49:37 1994", nullptr},        // asctime form
        {"Sun, 06 Nov 1994 24:00:00 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:60:00 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49:60 GMT", nullptr},
        {"Thu, 29 Feb 2023 00:00:00 GMT", nullptr},
        {"Mon, 01 Mar 2100 00:00:00 GMT", "2100-03-01 00:00:00"},
        {"Tue, 01 Mar 2100 00:00:00 GMT", nullptr},  // the weekday it would have if 2100 were a leap year
        {"Sun, 00 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 31 Nov 1994 08:49:37 GMT", nullptr},
        {"Sat, 01 Jan 0000 00:00:00 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49:+7 GMT", nullptr},
        {"Sun, 06 Nov 1994 08-49-37 GMT", nullptr},
        {"Sun; 06 Nov 1994 08:49:37 GMT", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<DateTime> parsed = DateTime::ParseHttpDate(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->ToString(), c.expected);
        }
    }
}

TEST(DateTimeTest, UnixSecondsConvertBothWays) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(784111777).ToString(), "1994-11-06 08:49:37");
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37).ToUnixSeconds(), 784111777);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
    // One tick before the epoch is a tiny negative fraction of a second. Truncation would give 0
    // and merge it with the first second after the epoch.
    EXPECT_EQ(DateTime::FromTicks(DateTime::kUnixEpochTicks - 1).ToUnixSeconds(), -1);  // floors
    // Converting the extreme second counts to ticks would overflow 64 bits, so the result has to
    // be clamped to the range ends.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN).Ticks(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).ToString(), "9999-12-31 23:59:59");
}

// Sets the process time zone for one test (POSIX rules, so no zone database is needed).
class ScopedTimeZone {
  public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not stay valid afterwards. tzset makes the C library read the new zone.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that was unset must be removed again, because an empty TZ is not the same as a
    // missing one. The final tzset is needed for the restored zone to take effect.
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was not set on entry, which is distinct from holding an empty string.
    std::optional<std::string> previous_;
};

TEST(DateTimeTest, ToLocalFromUtcFollowsTheSystemZoneAndDaylightSaving) {
    {
        // POSIX zone strings count hours west of UTC, so "KST-9" is nine hours ahead and 20:00
        // becomes 05:00 the next day. The enclosing block ends the zone before the next one is
        // set.
        ScopedTimeZone zone("KST-9");
        EXPECT_EQ(DateTime(2000, 1, 1, 20, 0, 0).ToLocalFromUtc().ToString(), "2000-01-02 05:00:00");
        // The 1234 extra ticks are less than a second and must survive the conversion, so the
        // difference has to be exactly nine hours.
        DateTime withFraction = DateTime(2000, 1, 1) + TimeSpan::FromTicks(1234);
        EXPECT_EQ((withFraction.ToLocalFromUtc() - withFraction).Ticks(), 9 * TimeSpan::kTicksPerHour);
    }
    {
        // Standard time is five hours behind UTC, with daylight time from the second Sunday in
        // March to the first Sunday in November. Noon UTC is therefore 07:00 in January and 08:00
        // in July.
        ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).ToLocalFromUtc().ToString(), "2021-01-15 07:00:00");
        EXPECT_EQ(DateTime(2021, 7, 15, 12, 0, 0).ToLocalFromUtc().ToString(), "2021-07-15 08:00:00");
    }
    {
        ScopedTimeZone zone("UTC0");
        DateTime utc = DateTime::UtcNow();
        DateTime local = DateTime::Now();
        EXPECT_LT((local - utc).TotalSeconds(), 60.0);  // same zone: the two readings agree
        EXPECT_GT(utc.Year(), 2020);
    }
}

}  // namespace
}  // namespace eng
