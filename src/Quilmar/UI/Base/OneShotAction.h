#pragma once
// Quilmar::OneShotAction: an action that runs at most once per assignment. Assigning replaces the held
// action; firing clears it before running it, so the action may assign a new one for the next time.
#include <functional>
#include <utility>

namespace Quilmar {

class OneShotAction {
  public:
    OneShotAction() = default;
    OneShotAction& operator=(std::function<void()> action) {
        action_ = std::move(action);
        return *this;
    }
    OneShotAction& operator=(std::nullptr_t) {
        action_ = nullptr;
        return *this;
    }

    bool IsSet() const { return static_cast<bool>(action_); }
    // Hands the held action over and leaves this empty (to wrap it in a new one).
    std::function<void()> Take() { return std::exchange(action_, nullptr); }

    // Clears and runs the held action; nothing when unset.
    void Fire() {
        std::function<void()> action = Take();
        if (action) action();
    }

  private:
    std::function<void()> action_;
};

}  // namespace Quilmar
