#include "engine/core/BigInteger.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>

#include "engine/core/GmpBlockPool.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Magnitude of |value| as a uint64 when it has at most 64 bits.
std::optional<uint64_t> MagnitudeUInt64(const mpz_class& value) {
    if (mpz_sizeinbase(value.get_mpz_t(), 2) > 64) return std::nullopt;
    uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, value.get_mpz_t());
    return magnitude;
}

bool ReportDivisionByZero(const mpz_class& divisor) {
    if (sgn(divisor) != 0) return false;
    Log::Error("BigInteger: division by zero (result set to 0)");
    return true;
}

// Before any BigInteger of this program is made (those of other files' static initialisers may come
// first; the pool takes their blocks back safely).
[[maybe_unused]] const bool g_gmpPoolInstalled = (detail::InstallGmpBlockPool(), true);

}  // namespace

// GMP's fast paths take long, which is 64-bit on our targets; the fallbacks keep 32-bit longs correct.
constexpr bool kLongHolds64 = sizeof(long) >= sizeof(int64_t);

void BigInteger::SetInt64(int64_t v) {
    if constexpr (kLongHolds64) {
        value_ = static_cast<long>(v);
        return;
    }
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    SetUInt64(magnitude);
    if (v < 0) value_ = -value_;
}

void BigInteger::SetUInt64(uint64_t v) {
    mpz_import(value_.get_mpz_t(), 1, -1, sizeof v, 0, 0, &v);
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    BigInteger result;
    // mpz_set_str also accepts blanks and other forms, which is why the text was checked above.
    if (mpz_set_str(result.value_.get_mpz_t(), std::string(text).c_str(), 10) != 0) return std::nullopt;
    return result;
}

std::string BigInteger::ToString() const {
    // Written into the string itself: GMP's own buffer would be a second allocation per label update.
    std::string text(mpz_sizeinbase(value_.get_mpz_t(), 10) + 2, '\0');  // may be one digit over, + sign
    mpz_get_str(text.data(), 10, value_.get_mpz_t());
    text.resize(std::strlen(text.c_str()));
    return text;
}

BigInteger BigInteger::FromBytes(std::span<const uint8_t> bytes) {
    BigInteger result;
    if (bytes.empty()) return result;
    mpz_import(result.value_.get_mpz_t(), bytes.size(), -1, 1, 0, 0, bytes.data());
    if ((bytes.back() & 0x80) != 0) {
        // The top bit is the sign: value = unsigned reading - 2^(8 * size).
        mpz_class wrap;
        mpz_ui_pow_ui(wrap.get_mpz_t(), 2, 8 * bytes.size());
        result.value_ -= wrap;
    }
    return result;
}

std::vector<uint8_t> BigInteger::ToBytes() const {
    const bool negative = Sign() < 0;
    // For negatives, two's complement bytes are the complement of (-value - 1) = ~value.
    mpz_class magnitude = negative ? mpz_class(-value_ - 1) : value_;
    std::vector<uint8_t> bytes((mpz_sizeinbase(magnitude.get_mpz_t(), 2) + 7) / 8);
    size_t written = 0;
    if (sgn(magnitude) != 0) mpz_export(bytes.data(), &written, -1, 1, 0, 0, magnitude.get_mpz_t());
    bytes.resize(written);
    if (negative) {
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    }
    // One more byte when the top bit does not already carry the sign.
    const bool topBitSet = !bytes.empty() && (bytes.back() & 0x80) != 0;
    if (bytes.empty() || topBitSet != negative) bytes.push_back(negative ? 0xFF : 0x00);
    return bytes;
}

std::optional<int64_t> BigInteger::ToInt64() const {
    std::optional<uint64_t> magnitude = MagnitudeUInt64(value_);
    if (!magnitude) return std::nullopt;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (Sign() >= 0) {
        if (*magnitude > kMaxPositive) return std::nullopt;
        return static_cast<int64_t>(*magnitude);
    }
    if (*magnitude > kMaxPositive + 1) return std::nullopt;
    // 0 - magnitude in uint64 and back is the two's complement negation, defined for INT64_MIN too.
    return static_cast<int64_t>(0 - *magnitude);
}

std::optional<int32_t> BigInteger::ToInt32() const {
    std::optional<int64_t> wide = ToInt64();
    if (!wide || *wide < INT32_MIN || *wide > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*wide);
}

double BigInteger::ToDouble() const {
    long exponent = 0;
    double mantissa = mpz_get_d_2exp(&exponent, value_.get_mpz_t());  // |mantissa| in [0.5, 1)
    if (exponent > std::numeric_limits<int>::max()) return mantissa < 0 ? -HUGE_VAL : HUGE_VAL;
    return std::ldexp(mantissa, static_cast<int>(exponent));  // overflows to +-inf by itself
}

double BigInteger::Log(const BigInteger& value) {
    int sign = value.Sign();
    if (sign == 0) return -std::numeric_limits<double>::infinity();
    if (sign < 0) return std::numeric_limits<double>::quiet_NaN();
    long exponent = 0;
    double mantissa = mpz_get_d_2exp(&exponent, value.value_.get_mpz_t());
    return std::log(mantissa) + static_cast<double>(exponent) * std::numbers::ln2;
}

BigInteger BigInteger::Abs(const BigInteger& value) {
    BigInteger result;
    mpz_abs(result.value_.get_mpz_t(), value.value_.get_mpz_t());
    return result;
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
    BigInteger result;
    if (exponent >= 0) {
        mpz_pow_ui(result.value_.get_mpz_t(), value.value_.get_mpz_t(), static_cast<unsigned long>(exponent));
        return result;
    }
    if (value == 1) return 1;
    if (value == -1) return (exponent % 2 == 0) ? 1 : -1;
    if (value.IsZero()) ReportDivisionByZero(value.value_);
    return result;  // |1 / value^n| < 1 truncates to 0
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    mpz_neg(result.value_.get_mpz_t(), value_.get_mpz_t());
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& o) {
    value_ += o.value_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& o) {
    value_ -= o.value_;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& o) {
    value_ *= o.value_;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    if (ReportDivisionByZero(o.value_)) {
        value_ = 0;
    } else {
        mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    }
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (ReportDivisionByZero(o.value_)) {
        value_ = 0;
    } else {
        mpz_tdiv_r(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    }
    return *this;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
    int c = mpz_cmp(a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return (c > 0) - (c < 0);
}

int BigInteger::CompareInt64(const BigInteger& a, int64_t b) {
    if constexpr (kLongHolds64) {
        int c = mpz_cmp_si(a.value_.get_mpz_t(), static_cast<long>(b));
        return (c > 0) - (c < 0);
    }
    return Compare(a, BigInteger(b));
}

int BigInteger::CompareUInt64(const BigInteger& a, uint64_t b) {
    if constexpr (kLongHolds64) {
        int c = mpz_cmp_ui(a.value_.get_mpz_t(), static_cast<unsigned long>(b));
        return (c > 0) - (c < 0);
    }
    return Compare(a, BigInteger(b));
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << value.ToString();
}

}  // namespace eng
