#pragma once
// Explicit 32-bit integer arithmetic for values the game defines as 32-bit (prices, sale values,
// counts). Wrap* behave like unchecked C# int arithmetic (two's complement wrap-around), Sat* clamp to
// [INT32_MIN, INT32_MAX]. Every helper is defined for every input: no signed overflow, no trap.
#include <cstdint>
#include <limits>

namespace eng {

// Static members only, used as Int32::WrapAdd(a, b) like Files:: or Layers::.
struct Int32 {
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

    // Low 32 bits of v, reinterpreted as signed (C#'s unchecked (int)longValue).
    static constexpr int32_t WrapFromInt64(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
    // v clamped to the int32 range.
    static constexpr int32_t SatFromInt64(int64_t v) {
        return v < kMin ? kMin : (v > kMax ? kMax : static_cast<int32_t>(v));
    }

    // Computed in uint32, where overflow is defined; the conversion back is modular since C++20.
    static constexpr int32_t WrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapSub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapMul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapNeg(int32_t a) {
        return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
    }

    // 64-bit intermediates hold any sum, difference or product of two int32 exactly.
    static constexpr int32_t SatAdd(int32_t a, int32_t b) { return SatFromInt64(int64_t{a} + b); }
    static constexpr int32_t SatSub(int32_t a, int32_t b) { return SatFromInt64(int64_t{a} - b); }
    static constexpr int32_t SatMul(int32_t a, int32_t b) { return SatFromInt64(int64_t{a} * b); }

    // Quotient truncated toward zero, like C#. Our choices where C# would throw or overflow:
    // divisor 0 -> 0; kMin / -1 -> kMin (the wrapped result).
    static constexpr int32_t DivTrunc(int32_t a, int32_t b) {
        if (b == 0) return 0;
        if (b == -1) return WrapNeg(a);
        return a / b;
    }
    // Remainder with the dividend's sign, like C#'s %. Divisor 0 -> 0; any value % -1 -> 0.
    static constexpr int32_t RemTrunc(int32_t a, int32_t b) {
        if (b == 0 || b == -1) return 0;
        return a % b;
    }

    // double -> int32 truncating toward zero, clamped to the range; NaN -> 0. (A plain cast is undefined
    // for out-of-range values, e.g. a price times a large multiplier.)
    static constexpr int32_t TruncFromDouble(double v) {
        if (v != v) return 0;  // NaN
        if (v <= static_cast<double>(kMin)) return kMin;
        if (v >= static_cast<double>(kMax)) return kMax;
        return static_cast<int32_t>(v);
    }
};

}  // namespace eng
