/*
 * Gives benchmarks the process-wide operator new count kept by OperatorNewCounter.
 */
#include "support/AllocationCounter.h"

#include "support/OperatorNewCounter.h"

namespace bench_support {
uint64_t AllocationCount() {
    return testing_support::OperatorNewCounter::ProcessCount();
}
}  // namespace bench_support
