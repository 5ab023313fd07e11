#pragma once
// Counts heap allocations, and the bytes they ask for, made on the calling thread between Start and Stop,
// through the sanitizer allocator hooks. The hooks are installed once per process (ASan accepts only a
// handful of installs), so every allocation test shares this counter. Unavailable outside sanitizer builds:
// skip then.
namespace testing_support {

class AllocationCounter {
  public:
    static bool Available();
    static void Start();  // resets the count and starts counting
    static long Stop();   // stops counting and returns the count
    static long Bytes();  // bytes those allocations asked for (freed ones included), up to Stop
};

}  // namespace testing_support
