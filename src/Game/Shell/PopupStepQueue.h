#pragma once
// The start-of-stage popup queue: steps run one at a time, each popup's close running the next. Shared
// by the steps and the cover lift, so it lives as long as one of them holds it.
#include <deque>
#include <functional>
#include <memory>

class PopupStepQueue : public std::enable_shared_from_this<PopupStepQueue> {
  public:
    // A step gets the runner to call when it is done (a popup's close action); a step that never calls
    // it stops the queue there.
    using Step = std::function<void(std::function<void()> runNext)>;

    void Enqueue(Step step) { steps.push_back(std::move(step)); }
    // Takes the next step off the queue and runs it; with an empty queue nothing happens.
    void RunNext();
    // The runner as an action that keeps the queue alive.
    std::function<void()> Runner();
    size_t Count() const { return steps.size(); }

  private:
    std::deque<Step> steps;
};
