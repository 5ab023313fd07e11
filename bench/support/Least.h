#pragma once
// The least of a benchmark's repetitions, for ComputeStatistics("min", bench_support::Least): the
// machine is shared, so the least run is the one least disturbed.
#include <algorithm>
#include <vector>

namespace bench_support {

inline double Least(const std::vector<double>& runs) {
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

}  // namespace bench_support
