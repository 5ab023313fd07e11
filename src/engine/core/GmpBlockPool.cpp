#include "engine/core/GmpBlockPool.h"

#include <gmp.h>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng::detail {
namespace {

// GMP tells the size when it frees, so a block needs no header. A freed block holds the next pointer,
// hence the smallest pooled size; the largest covers money far beyond any stage's prices.
constexpr size_t kSmallest = sizeof(void*);
constexpr size_t kLargest = 256;

struct FreeBlock {
    FreeBlock* next;
};

constinit std::mutex g_lock;  // nothing keeps BigIntegers to the main thread
constinit FreeBlock* g_free[kLargest + 1] = {};

bool Pooled(size_t size) {
    return size >= kSmallest && size <= kLargest;
}

void* Allocate(size_t size) {
    if (Pooled(size)) {
        std::lock_guard lock(g_lock);
        if (FreeBlock* block = g_free[size]) {
            g_free[size] = block->next;
            return block;
        }
    }
    void* p = std::malloc(size);
    if (!p) std::abort();  // GMP cannot take a failed allocation either
    return p;
}

void Release(void* p, size_t size) {
    if (!p) return;
    if (!Pooled(size)) {
        std::free(p);
        return;
    }
    // A block of exactly this size, whichever allocator made it, serves any later request of it.
    std::lock_guard lock(g_lock);
    auto* block = static_cast<FreeBlock*>(p);
    block->next = g_free[size];
    g_free[size] = block;
}

void* Reallocate(void* p, size_t oldSize, size_t newSize) {
    if (!Pooled(oldSize) && !Pooled(newSize)) {
        void* q = std::realloc(p, newSize);
        if (!q) std::abort();
        return q;
    }
    void* q = Allocate(newSize);
    if (p) std::memcpy(q, p, oldSize < newSize ? oldSize : newSize);
    Release(p, oldSize);
    return q;
}

}  // namespace

void InstallGmpBlockPool() {
    mp_set_memory_functions(Allocate, Reallocate, Release);
}

}  // namespace eng::detail
