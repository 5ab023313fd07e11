#pragma once
// The callback list behind every observable here. Dispatch rules:
// - callbacks run synchronously, in subscription order;
// - a dispatch reaches only the callbacks registered before it started (its snapshot, kept as an id
//   watermark, so no copy is made): one added meanwhile waits for the next dispatch;
// - a callback disposed during a dispatch is not called afterwards, in that dispatch or any other;
// - the owner may be destroyed by a callback: the dispatch in progress stops there;
// - steady-state dispatch allocates nothing: slots live in a deque (references survive appends) and
//   disposals during dispatch only mark slots, which are swept when the outermost dispatch ends.
// Frame-loop thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Subscription.h"

namespace eng::rx::detail {

struct NeverStop {
    constexpr bool operator()() const noexcept { return false; }
};

template <class... Args>
class ObserverList {
  public:
    using Callback = std::function<void(Args...)>;

    ObserverList() = default;
    ObserverList(ObserverList&& other) noexcept : state_(std::move(other.state_)) {}
    ObserverList& operator=(ObserverList&& other) noexcept {
        if (this != &other) {
            Close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() { Close(); }

    Subscription Add(Callback callback) {
        if (!callback) return {};
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = state_->nextId++;
        state_->slots.push_back(Slot{id, std::move(callback), true});
        ++state_->liveCount;
        return Subscription(std::weak_ptr<Source>(state_), id);
    }

    // Registers, then calls the new callback alone (a property's "current value" call). It is already
    // registered, so values set from inside that call reach it too.
    Subscription AddAndInvoke(Callback callback, Args... args) {
        if (!callback) return {};
        Subscription subscription = Add(std::move(callback));
        std::shared_ptr<State> keep = state_;
        DepthScope scope(*keep);
        Slot& slot = keep->slots.back();
        if (slot.live) slot.callback(args...);
        return subscription;
    }

    // The snapshot mark of a dispatch that would start now.
    std::uint64_t Watermark() const noexcept { return state_ ? state_->nextId : 0; }
    bool HasObservers() const noexcept { return state_ && state_->liveCount > 0; }
    std::size_t Count() const noexcept { return state_ ? state_->liveCount : 0; }

    void Notify(Args... args) { NotifyBefore(Watermark(), NeverStop{}, args...); }

    // Calls every live callback registered before `watermark`; `stop()` is asked after each call
    // whether the rest of this dispatch has become pointless.
    template <class Stop>
    void NotifyBefore(std::uint64_t watermark, Stop&& stop, Args... args) {
        std::shared_ptr<State> keep = state_;  // survives the owner being destroyed by a callback
        if (!keep || keep->liveCount == 0) return;
        State& s = *keep;
        DepthScope scope(s);
        for (std::size_t i = 0; i < s.slots.size(); ++i) {
            Slot& slot = s.slots[i];
            if (slot.id >= watermark) break;
            if (!slot.live) continue;
            slot.callback(args...);
            if (s.closed || stop()) break;
        }
    }

  private:
    struct Slot {
        std::uint64_t id;
        Callback callback;
        bool live;
    };

    struct State final : Source {
        std::deque<Slot> slots;  // ascending ids
        std::uint64_t nextId = 1;
        std::size_t liveCount = 0;
        std::size_t deadCount = 0;
        int depth = 0;        // dispatches (and sweeps) in progress
        bool closed = false;  // owner destroyed

        template <class Self>
        static auto* Find(Self& self, std::uint64_t id) noexcept {
            auto it = std::lower_bound(self.slots.begin(), self.slots.end(), id,
                                       [](const Slot& s, std::uint64_t v) { return s.id < v; });
            return it != self.slots.end() && it->id == id ? &*it : nullptr;
        }

        void Unsubscribe(std::uint64_t id) noexcept override {
            Slot* slot = Find(*this, id);
            if (!slot || !slot->live) return;
            slot->live = false;
            --liveCount;
            ++deadCount;
            if (depth == 0) Sweep();
        }

        bool IsSubscribed(std::uint64_t id) const noexcept override {
            const Slot* slot = Find(*this, id);
            return slot && slot->live && !closed;
        }

        // Drops dead callbacks. Their destructors may dispose further subscriptions: while the sweep
        // runs those only get marked, and the loop picks them up.
        void Sweep() noexcept {
            ++depth;
            while (deadCount > 0) {
                deadCount = 0;
                for (std::size_t i = 0; i < slots.size(); ++i)
                    if (!slots[i].live && slots[i].callback) slots[i].callback = nullptr;
            }
            --depth;
            std::erase_if(slots, [](const Slot& s) { return !s.live; });
        }
    };

    struct DepthScope {
        explicit DepthScope(State& s) : state(s) { ++state.depth; }
        ~DepthScope() {
            if (--state.depth == 0 && state.deadCount > 0) state.Sweep();
        }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        State& state;
    };

    void Close() noexcept {
        if (state_) {
            state_->closed = true;
            state_.reset();
        }
    }

    std::shared_ptr<State> state_;  // created at the first subscription
};

}  // namespace eng::rx::detail
