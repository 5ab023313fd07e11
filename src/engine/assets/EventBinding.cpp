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

}  // namespace eng
