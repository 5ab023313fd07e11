#pragma once
// Counts global operator new calls so benchmarks can report allocations per steady frame.
#include <cstdint>

namespace bench_support {
uint64_t AllocationCount();
}
