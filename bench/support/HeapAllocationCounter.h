#pragma once
// Counts every C heap allocation of the process (malloc, calloc, realloc, aligned forms), the C libraries'
// included: SDL allocates through malloc, which bench_support::AllocationCount (operator new) does not
// see. Replaces the allocator entry points of the executable with counting ones over glibc's, so include
// it from exactly one source file of a benchmark program (release builds; not with the sanitizers, which
// replace them themselves).
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* p, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void* p) noexcept;
}

namespace bench_support {

inline std::atomic<uint64_t> g_heapAllocations{0};

inline uint64_t HeapAllocationCount() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench_support

extern "C" {

void* malloc(size_t size) noexcept {
    bench_support::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    bench_support::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) noexcept {
    bench_support::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    bench_support::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void free(void* p) noexcept {
    __libc_free(p);
}

}  // extern "C"
