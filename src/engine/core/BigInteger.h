#pragma once
// Arbitrary-precision signed integer (money, costs, rewards), backed by GMP.
// Division and remainder truncate toward zero (the remainder takes the dividend's sign). Dividing by
// zero does not trap: it logs an error and yields 0 (quotient and remainder alike).
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmpxx.h>

namespace eng {

class BigInteger {
  public:
    BigInteger() = default;  // 0
    // Implicit from any integer type, like the game's arithmetic expects ("money + 5").
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigInteger(T value) {
        if constexpr (std::is_signed_v<T>) {
            SetInt64(static_cast<int64_t>(value));
        } else {
            SetUInt64(static_cast<uint64_t>(value));
        }
    }
    // No silent truncation from floating point.
    template <std::floating_point F>
    BigInteger(F) = delete;

    // Strict decimal: optional leading '-', then one or more ASCII digits, nothing else.
    static std::optional<BigInteger> Parse(std::string_view text);
    std::string ToString() const;  // decimal, '-' for negatives

    // Little-endian two's complement; empty input is 0.
    static BigInteger FromBytes(std::span<const uint8_t> bytes);
    // Shortest little-endian two's complement form (0 -> {0x00}, 128 -> {0x80, 0x00}, -1 -> {0xFF}).
    std::vector<uint8_t> ToBytes() const;

    // Checked conversions: nullopt when the value does not fit.
    std::optional<int32_t> ToInt32() const;
    std::optional<int64_t> ToInt64() const;
    // Nearest-below double in magnitude (truncated to 53 bits); +-infinity beyond double range.
    double ToDouble() const;
    // Natural log; works far beyond double range (10^400 -> 921.03...). -inf for 0, NaN for negatives.
    static double Log(const BigInteger& value);

    int Sign() const { return mpz_sgn(value_.get_mpz_t()); }  // -1, 0 or 1
    bool IsZero() const { return Sign() == 0; }
    static BigInteger Abs(const BigInteger& value);
    // value^exponent. A negative exponent gives the truncated result: 0, except for 1 and -1.
    static BigInteger Pow(const BigInteger& value, int exponent);

    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& o);
    BigInteger& operator-=(const BigInteger& o);
    BigInteger& operator*=(const BigInteger& o);
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);
    BigInteger& operator++() { return *this += 1; }
    BigInteger& operator--() { return *this -= 1; }
    BigInteger operator++(int) {
        BigInteger old = *this;
        ++*this;
        return old;
    }
    BigInteger operator--(int) {
        BigInteger old = *this;
        --*this;
        return old;
    }

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return Compare(a, b) <=> 0;
    }
    // Integer comparisons without building a temporary BigInteger.
    template <std::integral T>
    requires(!std::same_as<T, bool>) friend bool operator==(const BigInteger& a, T b) {
        return CompareInteger(a, b) == 0;
    }
    template <std::integral T>
    requires(!std::same_as<T, bool>) friend std::strong_ordering operator<=>(const BigInteger& a, T b) {
        return CompareInteger(a, b) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);  // decimal (test output)

  private:
    void SetInt64(int64_t v);
    void SetUInt64(uint64_t v);
    static int Compare(const BigInteger& a, const BigInteger& b);
    static int CompareInt64(const BigInteger& a, int64_t b);
    static int CompareUInt64(const BigInteger& a, uint64_t b);
    template <std::integral T>
    static int CompareInteger(const BigInteger& a, T b) {
        if constexpr (std::is_signed_v<T>) {
            return CompareInt64(a, static_cast<int64_t>(b));
        } else {
            return CompareUInt64(a, static_cast<uint64_t>(b));
        }
    }

    mpz_class value_;
};

}  // namespace eng

// Lets eng::Log::Infof("{}", money) print BigIntegers in decimal.
template <>
struct fmt::formatter<eng::BigInteger> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const eng::BigInteger& value, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(value.ToString(), ctx);
    }
};
