#pragma once
// Seedable pseudo-random numbers. The same seed gives the same sequence on every platform (the
// generator and every range mapping are our own code, not std distributions).
// Random::Global() is the process-wide default that game code draws from (frame-loop thread only);
// tests seed it. Independent instances own their state.
#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    Random();  // seeded from the operating system's entropy source
    explicit Random(uint64_t seed) { Seed(seed); }

    static Random& Global();

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Integer in [minInclusive, maxExclusive), unbiased; returns minInclusive when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, maxInclusive] (either order of the bounds works; the result stays between them).
    float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value01();
    // True with probability p (0 never, 1 always; values outside [0, 1] act like the nearer end).
    bool Chance(double p);
    // Raw 64 random bits.
    uint64_t NextUInt64() { return engine_(); }

  private:
    double Unit01Exclusive();  // [0, 1), 53 bits

    std::mt19937_64 engine_;
};

}  // namespace eng
