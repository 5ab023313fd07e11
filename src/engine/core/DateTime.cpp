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

constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
// Days from 0001-01-01 to 1970-01-01; the calendar helpers below count from 1970.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;

constexpr bool IsLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInMonth(int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (400-year eras starting in March).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

constexpr CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(1, 1, 1) == -kDaysBeforeUnixEpoch);

bool FieldsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
    return days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond;
}

CivilDate DateOf(int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch);
}

// A tick count of `seconds`, rounded; nullopt when it does not fit in int64 (or is NaN).
std::optional<int64_t> SecondsToTicks(double seconds) {
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(ticks > -kLimit && ticks < kLimit)) return std::nullopt;
    return static_cast<int64_t>(ticks);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Reads exactly `count` ASCII digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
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
    if (ticks_ == std::numeric_limits<int64_t>::min()) return TimeSpan(std::numeric_limits<int64_t>::max());
    return TimeSpan(-ticks_);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return a + (-b);
}

// ---- DateTime ----

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!FieldsValid(year, month, day, hour, minute, second)) {
        Log::Errorf("DateTime: invalid date {}-{}-{} {}:{}:{}, clamped into range", year, month, day, hour,
                    minute, second);
        year = std::clamp(year, 1, 9999);
        month = std::clamp(month, 1, 12);
        day = std::clamp(day, 1, DaysInMonth(year, month));
        hour = std::clamp(hour, 0, 23);
        minute = std::clamp(minute, 0, 59);
        second = std::clamp(second, 0, 59);
    }
    ticks_ = TicksFromFields(year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!FieldsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(TicksFromFields(year, month, day, hour, minute, second));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    return DateTime(ClampTicks(ticks));
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(ticks_).year);
}
int DateTime::Month() const {
    return DateOf(ticks_).month;
}
int DateTime::Day() const {
    return DateOf(ticks_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    return *this + TimeSpan::FromSeconds(seconds);
}

DateTime operator+(DateTime t, TimeSpan d) {
    // t is in [0, kMaxTicks], so neither bound below can overflow.
    if (d.Ticks() > DateTime::kMaxTicks - t.ticks_) return DateTime(DateTime::kMaxTicks);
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
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
        if (text[i] != kShape[i]) return std::nullopt;
    }
    if (text.substr(26) != "GMT") return std::nullopt;

    const int weekday = NameIndex(text.substr(0, 3), kDays);
    const int month = NameIndex(text.substr(8, 3), kMonths) + 1;
    const auto day = Digits(text, 5, 2);
    const auto year = Digits(text, 12, 4);
    const auto hour = Digits(text, 17, 2);
    const auto minute = Digits(text, 20, 2);
    const auto second = Digits(text, 23, 2);
    if (weekday < 0 || month < 1 || !day || !year || !hour || !minute || !second) return std::nullopt;

    std::optional<DateTime> result = FromParts(*year, month, *day, *hour, *minute, *second);
    if (!result || result->DayOfWeek() != weekday) return std::nullopt;
    return result;
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return FromTicks(kUnixEpochTicks + sinceEpoch.count());
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalFromUtc();
}

DateTime DateTime::ToLocalFromUtc() const {
    const int64_t unixSeconds = ToUnixSeconds();
    const int64_t subSecondTicks = ticks_ - (kUnixEpochTicks + unixSeconds * kTicksPerSecond);
    const std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return *this;
    // A leap second (60) shows as the last ordinary second.
    std::optional<DateTime> wall = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    if (!wall) return *this;  // the local date falls outside years 1..9999
    return *wall + TimeSpan::FromTicks(subSecondTicks);
}

std::string DateTime::ToString() const {
    const CivilDate date = DateOf(ticks_);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(),
                       Minute(), Second());
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    const int64_t clamped = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    return DateTime(kUnixEpochTicks + clamped * kTicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    // Ticks before the epoch floor toward the earlier second.
    const int64_t relative = ticks_ - kUnixEpochTicks;
    int64_t seconds = relative / kTicksPerSecond;
    if (relative % kTicksPerSecond < 0) --seconds;
    return seconds;
}

}  // namespace eng
