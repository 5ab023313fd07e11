/*
 * Keeps per-thread totals that the sanitizer's malloc hook raises while that thread is counting,
 * so allocations made on other threads stay out of the result. Start clears the totals, and Stop
 * freezes them.
 */
#include "support/AllocationCounter.h"

#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace testing_support {

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local long t_bytes = 0;

void OnMalloc(const volatile void*, size_t size) {
    if (!t_counting) return;
    ++t_allocations;
    t_bytes += static_cast<long>(size);
}
void OnFree(const volatile void*) {}

bool Install() {
    // The weak declaration is null when no sanitizer runtime is linked, so this check must come
    // before the call.
    if (!__sanitizer_install_malloc_and_free_hooks) return false;
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
}  // namespace

bool AllocationCounter::Available() {
    return Install();
}

void AllocationCounter::Start() {
    Install();
    t_allocations = 0;
    t_bytes = 0;
    t_counting = true;
}

long AllocationCounter::Stop() {
    t_counting = false;
    return t_allocations;
}

// Keeps its value after Stop, until the next Start on this thread clears it.
long AllocationCounter::Bytes() {
    return t_bytes;
}

}  // namespace testing_support
