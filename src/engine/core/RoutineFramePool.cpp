#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define OTTER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define OTTER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define OTTER_POISON(p, n) ((void)(p), (void)(n))
#define OTTER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

// Set once this thread's lists are gone: frames freed during the thread's (or the program's) end go to
// the heap directly.
thread_local bool t_listsGone = false;

// One thread's lists; what is left at the thread's end goes back to the heap.
struct Lists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t idle = 0;
    ~Lists() {
        for (std::size_t c = 0; c < kClasses; ++c)
            for (FreeFrame* head = heads[c]; head;) {
                OTTER_UNPOISON(head, (c + 1) * kGranule);
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        t_listsGone = true;
    }
};

Lists& ThreadLists() {
    thread_local Lists lists;
    return lists;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (size == 0 || ClassOf(size) >= kClasses || t_listsGone) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Lists& lists = ThreadLists();
    if (FreeFrame* frame = lists.heads[c]) {
        const std::size_t bytes = (c + 1) * kGranule;
        OTTER_UNPOISON(frame, bytes);
        lists.heads[c] = frame->next;
        --lists.idle;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || ClassOf(size) >= kClasses || t_listsGone) return ::operator delete(frame);
    const std::size_t c = ClassOf(size);
    Lists& lists = ThreadLists();
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = lists.heads[c];
    lists.heads[c] = node;
    ++lists.idle;
    // A stale pointer into a finished routine's frame still trips the address checker.
    OTTER_POISON(reinterpret_cast<char*>(node) + sizeof(FreeFrame), (c + 1) * kGranule - sizeof(FreeFrame));
}

std::size_t RoutineFramePool::IdleFrames() {
    return t_listsGone ? 0 : ThreadLists().idle;
}

}  // namespace eng
