#pragma once
// Counts global operator new calls made on the calling thread between Start and Stop, by replacing
// operator new (with malloc beneath, so the address checker still sees every block). Unlike
// AllocationCounter it leaves out what libraries allocate with malloc themselves (SDL_ttf's shaping
// buffers when a text is measured): the game's own rule is about its operator-new allocations. Linked
// only into the test programs that say so in tests/CMakeLists.txt, since it replaces operator new for
// the whole program; the benchmarks link it too (bench/support/AllocationCounter reads ProcessCount).
#include <cstdint>

namespace testing_support {

class OperatorNewCounter {
  public:
    static void Start();  // resets the count and starts counting
    static long Stop();   // stops counting and returns the count
    // Every operator new of the process since it started, on any thread.
    static uint64_t ProcessCount();
};

}  // namespace testing_support
