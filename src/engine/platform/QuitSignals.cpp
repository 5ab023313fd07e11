#include "engine/platform/QuitSignals.h"

#include <SDL.h>
#include <signal.h>

#include <atomic>

namespace eng {

namespace {

std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");

void Record(int signal) {
    g_received.store(signal, std::memory_order_relaxed);
}

void InstallRecorder(int signal) {
    struct sigaction action {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next one gets the default action and ends the process. SA_RESTART: a write under
    // way (the save) is not cut short by the signal.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallRecorder(SIGINT);
    InstallRecorder(SIGTERM);
}

int QuitSignals::Take() {
    return g_received.exchange(0, std::memory_order_relaxed);
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace eng
