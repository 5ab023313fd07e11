/*
 * Runs the calls that a template wired to an event, and reports whether a given component and
 * method are among them.
 */
#include "engine/assets/EventBinding.h"

#include "engine/core/Component.h"

namespace eng {

void EventBinding::Invoke() const {
    // By index: a called method may clear this binding.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.target.IsAlive()) continue;
        e.method->call(*e.target.Get(), e.argument);
    }
}

bool EventBinding::Calls(const Component& target, std::string_view method) const {
    // Compares component addresses, so another component of the same class does not match.
    for (const Entry& entry : entries_)
        if (entry.target.Get() == &target && entry.method && entry.method->name == method) return true;
    return false;
}

}  // namespace eng
