/*
 * Converts between a single tick count, starting at 0001-01-01, and calendar dates, Unix seconds,
 * HTTP date text and local time. A DateTime holds just that count, kept within 0 and kMaxTicks,
 * and its calendar fields are worked out from it on request. Incoming fields pass the range and
 * calendar checks before TicksOf turns them into ticks. TimeSpan arithmetic saturates at the int64
 * limits, and adding a span to a DateTime stops at the ends of its range, so neither wraps around.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
using TickCount = chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

// Day 0 of our tick count; chrono's sys_days count from 1970-01-01.
constexpr chrono::sys_days kFirstDay{chrono::year{1} / chrono::January / 1};

constexpr int64_t TicksAtStartOf(chrono::sys_days day) {
    return (day - kFirstDay).count() * kTicksPerDay;
}
// Ties the constants to the calendar at compile time: the epoch is the start of 1970-01-01 and
// kMaxTicks is the last tick of year 9999.
static_assert(TicksAtStartOf(chrono::year{1970} / chrono::January / 1) == DateTime::kUnixEpochTicks);
static_assert(TicksAtStartOf(chrono::year{10000} / chrono::January / 1) - 1 == DateTime::kMaxTicks);

// The calendar date, or nullopt when the fields name no day of years 1..9999 (Feb 30, 2023-02-29, month 13).
std::optional<chrono::year_month_day> CalendarDate(int year, int month, int day) {
    // Range-check before converting: chrono's month and day keep only the low bits of larger values.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    // The range check lets through days that only some months have; ok() rejects those, such as
    // April 31.
    if (!date.ok()) return std::nullopt;
    return date;
}

// Needs a month in 1..12, so callers clamp it first.
int DaysInMonth(int year, int month) {
    const chrono::year_month_day_last last{
        chrono::year{year}, chrono::month_day_last{chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Second 60 is refused, so a leap second has to be folded into 59 before it gets here.
bool TimeOfDayValid(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Does no checking: the date and time must already have passed CalendarDate and TimeOfDayValid.
int64_t TicksOf(chrono::year_month_day date, int hour, int minute, int second) {
    const chrono::seconds timeOfDay = chrono::hours{hour} + chrono::minutes{minute} + chrono::seconds{second};
    return TicksAtStartOf(date) + TickCount{timeOfDay}.count();
}

// Ticks are never negative, so truncating division gives the day.
chrono::sys_days DayOf(int64_t ticks) {
    return kFirstDay + chrono::days{ticks / kTicksPerDay};
}

chrono::year_month_day DateOf(int64_t ticks) {
    return chrono::year_month_day{DayOf(ticks)};
}

chrono::hh_mm_ss<TickCount> TimeOfDay(int64_t ticks) {
    return chrono::hh_mm_ss<TickCount>{TickCount{ticks % kTicksPerDay}};
}

// A tick count of `seconds`, rounded; nullopt when it does not fit in int64 (or is NaN).
std::optional<int64_t> SecondsToTicks(double seconds) {
    // Rounds to the nearest tick, halves away from zero, so a fraction that a double holds
    // slightly too low does not lose a tick.
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well. Casting an out-of-range double to int64_t would be undefined behaviour.
    if (!(ticks > -kLimit && ticks < kLimit)) return std::nullopt;
    return static_cast<int64_t>(ticks);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Addition can overflow only when both operands have the same sign, so the sign of b alone
    // tells which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Reads exactly `count` ASCII digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
    // Does not check the length: pos + count must lie within text, which ParseHttpDate ensures by
    // testing the size first.
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Index of `name` in `names` (each three letters, case-sensitive), or -1.
template <size_t N>
int NameIndex(std::string_view name, const std::string_view (&names)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Must come before the conversion: SecondsToTicks also returns nullopt for NaN, and the
    // fallback below would then turn it into the most negative span.
    if (std::isnan(seconds)) return {};
    std::optional<int64_t> ticks = SecondsToTicks(seconds);
    if (!ticks)
        return TimeSpan(seconds > 0 ? std::numeric_limits<int64_t>::max()
                                    : std::numeric_limits<int64_t>::min());
    return TimeSpan(*ticks);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingAdd(a.ticks_, b.ticks_));
}

TimeSpan TimeSpan::operator-() const {
    // The most negative int64 has no positive counterpart, so negating it gives the largest value
    // instead of overflowing.
    if (ticks_ == std::numeric_limits<int64_t>::min()) return TimeSpan(std::numeric_limits<int64_t>::max());
    return TimeSpan(-ticks_);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return a + (-b);
}

// ---- DateTime ----

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Bad fields are logged and clamped rather than refused, so construction always yields a valid
    // date. For example, 2023-02-29 25:00:00 becomes 2023-02-28 23:00:00. Use FromParts where bad
    // input must be detected.
    std::optional<chrono::year_month_day> date = CalendarDate(year, month, day);
    if (!date || !TimeOfDayValid(hour, minute, second)) {
        Log::Errorf("DateTime: invalid date {}-{}-{} {}:{}:{}, clamped into range", year, month, day, hour,
                    minute, second);
        year = std::clamp(year, 1, 9999);
        month = std::clamp(month, 1, 12);
        // Year and month are clamped first because the day's upper limit depends on both.
        day = std::clamp(day, 1, DaysInMonth(year, month));
        hour = std::clamp(hour, 0, 23);
        minute = std::clamp(minute, 0, 59);
        second = std::clamp(second, 0, 59);
        date = CalendarDate(year, month, day);
    }
    ticks_ = TicksOf(*date, hour, minute, second);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Applies the same checks as the constructor but reports failure through nullopt, with no log
    // and no clamping, which suits parsed input.
    const std::optional<chrono::year_month_day> date = CalendarDate(year, month, day);
    if (!date || !TimeOfDayValid(hour, minute, second)) return std::nullopt;
    return DateTime(TicksOf(*date, hour, minute, second));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    return DateTime(ClampTicks(ticks));
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(ticks_).hours().count());
}
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDay(ticks_).minutes().count());
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(ticks_).seconds().count());
}
int DateTime::DayOfWeek() const {
    // c_encoding counts from Sunday = 0 to Saturday = 6, the order of kDays in ParseHttpDate,
    // which compares the two.
    return static_cast<int>(chrono::weekday{DayOf(ticks_)}.c_encoding());
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    return *this + TimeSpan::FromSeconds(seconds);
}

DateTime operator+(DateTime t, TimeSpan d) {
    // t is in [0, kMaxTicks], so neither bound below can overflow.
    if (d.Ticks() > DateTime::kMaxTicks - t.ticks_) return DateTime(DateTime::kMaxTicks);
    // Compares before adding, so even a saturated span from FromSeconds ends at the range limit
    // instead of overflowing the sum.
    if (d.Ticks() < -t.ticks_) return DateTime(0);
    return DateTime(t.ticks_ + d.Ticks());
}

DateTime operator-(DateTime t, TimeSpan d) {
    return t + (-d);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Sun, 06 Nov 1994 08:49:37 GMT": fixed positions, fixed length.
    constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";
    // The exact length is checked first; every fixed index and substring below depends on it.
    if (text.size() != kShape.size()) return std::nullopt;
    // These are the positions of the comma, spaces and colons; letters and digits are checked
    // separately.
    for (size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
        if (text[i] != kShape[i]) return std::nullopt;
    }
    if (text.substr(26) != "GMT") return std::nullopt;

    const int weekday = NameIndex(text.substr(0, 3), kDays);
    // An unknown name gives -1, which becomes 0 here and is caught by the month < 1 test.
    const int month = NameIndex(text.substr(8, 3), kMonths) + 1;
    const auto day = Digits(text, 5, 2);
    const auto year = Digits(text, 12, 4);
    const auto hour = Digits(text, 17, 2);
    const auto minute = Digits(text, 20, 2);
    const auto second = Digits(text, 23, 2);
    if (weekday < 0 || month < 1 || !day || !year || !hour || !minute || !second) return std::nullopt;

    std::optional<DateTime> result = FromParts(*year, month, *day, *hour, *minute, *second);
    // The weekday must agree with the date: 06 Nov 1994 was a Sunday, so the same text starting
    // with "Mon" is refused. FromParts has already rejected impossible dates and times.
    if (!result || result->DayOfWeek() != weekday) return std::nullopt;
    return result;
}

DateTime DateTime::UtcNow() {
    // The system clock counts from 1970, so subtracting kFirstDay moves the count to this class's
    // day 0. FromTicks then clamps a clock set outside the supported years.
    return FromTicks((chrono::floor<TickCount>(chrono::system_clock::now()) - kFirstDay).count());
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalFromUtc();
}

// GCC 12's <chrono> has no time zone database, so the C library's zone rules (TZ, /etc/localtime) decide.
DateTime DateTime::ToLocalFromUtc() const {
    const int64_t unixSeconds = ToUnixSeconds();
    // localtime_r works in whole seconds, so the remainder is set aside and added back at the end.
    // It is never negative, because ToUnixSeconds rounds down.
    const int64_t subSecondTicks = ticks_ - (kUnixEpochTicks + unixSeconds * kTicksPerSecond);
    const std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the C library cannot convert the instant, the UTC value is returned unchanged.
    if (localtime_r(&instant, &local) == nullptr) return *this;
    // A leap second (60) shows as the last ordinary second.
    std::optional<DateTime> wall = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    if (!wall) return *this;  // the local date falls outside years 1..9999
    return *wall + TimeSpan::FromTicks(subSecondTicks);
}

// Shows whole seconds only; any fraction is dropped, so two different times can print alike.
std::string DateTime::ToString() const {
    const chrono::year_month_day date = DateOf(ticks_);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(),
                       Minute(), Second());
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    // Clamped before multiplying, since an extreme second count would overflow int64 when scaled
    // to ticks. The upper limit is the last whole second of year 9999.
    const int64_t clamped = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    return DateTime(kUnixEpochTicks + clamped * kTicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    // Ticks before the epoch floor toward the earlier second.
    const int64_t relative = ticks_ - kUnixEpochTicks;
    int64_t seconds = relative / kTicksPerSecond;
    // Integer division truncates toward zero, which would round times before 1970 up. One tick
    // before the epoch divides to 0 with remainder -1, so the result is corrected to -1.
    if (relative % kTicksPerSecond < 0) --seconds;
    return seconds;
}

}  // namespace eng
