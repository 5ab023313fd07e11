/*
 * Keeps one identity for the process behind a mutex, in a function-local static, so it is ready
 * even when first used from another file's static initialiser.
 */
#include "engine/platform/AppIdentity.h"

#include <mutex>

namespace eng {
namespace {

struct IdentityState {
    std::mutex mutex;
    AppIdentity identity;
};

IdentityState& TheIdentity() {
    static IdentityState state;
    return state;
}

}  // namespace

void AppIdentity::Set(AppIdentity identity) {
    IdentityState& state = TheIdentity();
    std::lock_guard lock(state.mutex);
    state.identity = std::move(identity);
}

AppIdentity AppIdentity::Get() {
    IdentityState& state = TheIdentity();
    std::lock_guard lock(state.mutex);
    return state.identity;
}

}  // namespace eng
