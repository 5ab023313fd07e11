#pragma once
// When queued asset work runs. A request made during frame F with latency N >= 1 runs at step 1 (poll
// events) of frame F + N. Latency 0 runs at the next processing point: after Update of the same frame
// when the request came before it, else at step 1 of the next frame. Never inside the call that queued
// it; work queued by running work waits for the next point. Frame-loop thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class RequestQueue {
  public:
    // `frame` is the current Time::FrameCount() (0 before the first frame).
    void Push(int latencyFrames, uint64_t frame, std::function<void()> work);
    // Step 1 of `frame`.
    void RunAtPoll(uint64_t frame) { Run(frame, false); }
    // Step 4 of `frame` (after Update and routines): latency-0 work only.
    void RunAfterUpdate(uint64_t frame) { Run(frame, true); }
    void Clear() { jobs_.clear(); }
    size_t Pending() const { return jobs_.size(); }

  private:
    struct Job {
        uint64_t readyFrame = 0;
        bool sameFrame = false;
        std::function<void()> work;
    };
    void Run(uint64_t frame, bool afterUpdate);

    std::vector<Job> jobs_;
    std::vector<Job> running_;  // kept between frames: a steady frame allocates nothing
};

}  // namespace eng
