#pragma once
// A list of code listeners (onClick, onValueChanged, ...). Listeners may add or remove listeners while
// it is being invoked: removals take effect at once, additions from the next Invoke. Capture Refs, not
// raw pointers, in listeners that outlive the current call.
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Listener listener) {
        entries_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.fn = nullptr;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].fn) {
                Listener fn = entries_[i].fn;  // the listener may remove itself
                fn(args...);
            }
        }
        --invoking_;
        Compact();
    }

  private:
    struct Entry {
        Id id;
        Listener fn;
    };
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace eng::ui
