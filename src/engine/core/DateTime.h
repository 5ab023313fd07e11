#pragma once
// Calendar time as the game stores it: 100 ns ticks since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar, up to 9999-12-31 23:59:59.9999999. A DateTime does not know whether it holds
// universal or local wall-clock time; the caller keeps track (UtcNow vs Now, ToLocalFromUtc).
// Arithmetic saturates at the ends of the range instead of overflowing.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A signed duration in 100 ns ticks.
class TimeSpan {
  public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; saturates at the int64 range; NaN -> zero.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    constexpr int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }

    // Whole components, truncated toward zero (negative spans give negative components):
    // Days any, Hours -23..23, Minutes -59..59, Seconds -59..59.
    constexpr int64_t Days() const { return ticks_ / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);  // saturating
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);  // saturating
    TimeSpan operator-() const;  // saturating: the most negative span gives the most positive
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

class DateTime {
  public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, 0 ticks
    // Year 1..9999, month 1..12, day 1..days in the month, hour 0..23, minute 0..59, second 0..59.
    // Meant for known-good values: a field out of range is clamped into range and an error is logged.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Same fields, checked: nullopt when any is out of range.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static DateTime FromTicks(int64_t ticks);  // clamped to [0, kMaxTicks]
    constexpr int64_t Ticks() const { return ticks_; }

    int Year() const;
    int Month() const;      // 1..12
    int Day() const;        // 1..31
    int Hour() const;       // 0..23
    int Minute() const;     // 0..59
    int Second() const;     // 0..59
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday

    DateTime AddSeconds(double seconds) const;  // rounded to the nearest tick
    friend DateTime operator+(DateTime t, TimeSpan d);
    friend DateTime operator-(DateTime t, TimeSpan d);
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks_ - b.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Strict RFC 1123 HTTP date, "ddd, dd MMM yyyy HH:mm:ss GMT" (e.g. "Sun, 06 Nov 1994 08:49:37 GMT"),
    // English names, exact spacing, the weekday matching the date. The result is universal time.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    static DateTime UtcNow();
    static DateTime Now();  // local wall clock
    // Treats this value as universal time and converts it to the system time zone's wall clock
    // (daylight saving as in effect at that instant). Unchanged if the zone cannot be resolved.
    DateTime ToLocalFromUtc() const;

    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"

    // Whole seconds since 1970-01-01 00:00:00; FromUnixSeconds clamps to the range, ToUnixSeconds floors.
    static DateTime FromUnixSeconds(int64_t seconds);
    int64_t ToUnixSeconds() const;

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace eng
