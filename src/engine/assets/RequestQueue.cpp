/*
 * Holds work until its frame comes: Push stamps each job with the frame it is ready in, and Run
 * moves the due ones aside and calls them in the order they were queued.
 */
#include "engine/assets/RequestQueue.h"

namespace eng {

// Latency 2 in frame 10 gives ready frame 12; zero or a negative latency gives 10 and marks the
// job for the same frame.
void RequestQueue::Push(int latencyFrames, uint64_t frame, std::function<void()> work) {
    Job job;
    job.sameFrame = latencyFrames <= 0;
    job.readyFrame = frame + static_cast<uint64_t>(latencyFrames > 0 ? latencyFrames : 0);
    job.work = std::move(work);
    jobs_.push_back(std::move(job));
}

void RequestQueue::Run(uint64_t frame, bool afterUpdate) {
    if (jobs_.empty()) return;
    running_.clear();
    size_t kept = 0;
    // Jobs not yet due slide down over the gaps in order; testing kept != i avoids moving a job
    // onto itself, which could lose its function.
    for (size_t i = 0; i < jobs_.size(); ++i) {
        Job& job = jobs_[i];
        bool due = job.readyFrame <= frame && (!afterUpdate || job.sameFrame);
        if (due)
            running_.push_back(std::move(job));
        else if (kept != i)
            jobs_[kept++] = std::move(job);
        else
            ++kept;
    }
    jobs_.resize(kept);
    // Work may queue more (into jobs_): that waits for the next point.
    for (size_t i = 0; i < running_.size(); ++i) running_[i].work();
    running_.clear();
}

}  // namespace eng
