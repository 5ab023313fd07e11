#pragma once
// FillRatio: the share shown by a bar or a slider. An empty whole (nothing to do, or a table without
// rows) reads 0, never the NaN or infinity a float division would give; the share is kept in 0..1.
#include <cstdint>

class FillRatio {
  public:
    static float Of(int64_t part, int64_t whole) {
        if (whole <= 0 || part <= 0) return 0.f;
        if (part >= whole) return 1.f;
        return static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
    }
};
