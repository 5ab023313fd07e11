/*
 * Replaces the global allocation operators so that each successful or failed request through them
 * passes Count once before reaching malloc. Count raises a process-wide total and, between Start
 * and Stop, the calling thread's own. The delete forms all end in free, matching malloc, and leave
 * both counts alone.
 */
#include "support/OperatorNewCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local long t_count = 0;
std::atomic<uint64_t> g_processCount{0};

void Count() {
    // Relaxed order is enough, as the total guards no other data.
    g_processCount.fetch_add(1, std::memory_order_relaxed);
    if (t_counting) ++t_count;
}
}  // namespace

namespace testing_support {

void OperatorNewCounter::Start() {
    t_count = 0;
    t_counting = true;
}

long OperatorNewCounter::Stop() {
    t_counting = false;
    return t_count;
}

uint64_t OperatorNewCounter::ProcessCount() {
    return g_processCount.load(std::memory_order_relaxed);
}

}  // namespace testing_support

void* operator new(std::size_t size) {
    Count();
    // malloc may return null for size 0, which would look like exhausted memory here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards without calling Count itself, otherwise an array would be counted twice.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer): every block of the plain forms comes from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
