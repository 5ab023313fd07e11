/*
 * Takes each step off the queue before running it, so a step may enqueue more or run the next one
 * itself.
 */
#include "Game/Shell/PopupStepQueue.h"

void PopupStepQueue::RunNext() {
    if (steps.empty()) return;
    Step step = std::move(steps.front());
    steps.pop_front();
    step(Runner());
}

std::function<void()> PopupStepQueue::Runner() {
    return [self = shared_from_this()] { self->RunNext(); };
}
