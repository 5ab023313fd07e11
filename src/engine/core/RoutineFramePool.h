#pragma once
// Where routine frames live: free lists per size class, so that a routine started after warm-up reuses
// the frame a finished one of about the same size left behind instead of asking the heap. A frame is
// freed on the thread that made it (routines run on their host's thread), so the lists are per thread.
// Frames larger than the biggest class go to the heap as they are.
#include <cstddef>

namespace eng {

class RoutineFramePool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames waiting in this thread's lists (tests).
    static std::size_t IdleFrames();
};

}  // namespace eng
