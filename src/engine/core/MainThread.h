#pragma once
// Hands work from other threads (ads and back-end stand-ins) to the frame-loop thread.
// Posted actions run in posting order at the start of the next frame (Engine::Tick step 1).
#include <functional>

namespace eng {

class MainThread {
  public:
    // Thread-safe; may be called from any thread.
    static void Post(std::function<void()> action);
    // Frame-loop thread only: runs every action posted before the call, in order. Returns how many ran.
    // Actions posted while draining run at the next drain.
    static int Drain();
    // True when called on the thread that called MarkCurrentThread (the frame loop).
    static bool IsMainThread();
    static void MarkCurrentThread();
};

}  // namespace eng
