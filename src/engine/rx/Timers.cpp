/*
 * Runs one-shot, repeating and count-down callbacks on two clocks, one scaled and one unscaled,
 * that move only when the timers are advanced. The free functions fill an entry and hand it to a
 * shared scheduler, which stores it and returns a handle. An advance moves both clocks to the
 * frame's end, then repeatedly picks the entry due earliest within the frame and fires it. Entries
 * that finish or are disposed meanwhile are only marked, and are swept out once the advance is
 * over.
 */
#include "engine/rx/Timers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <utility>

namespace eng::rx {
namespace {

using Nanos = std::int64_t;

// Whole nanoseconds; non-positive and NaN count as 0, absurd values are capped at ~31 years.
Nanos ToNanos(double seconds) {
    // Negated so that NaN, which fails any ordered comparison, also lands here. The cap below
    // gives at most 1e18, which fits in 64 bits.
    if (!(seconds > 0.0)) return 0;
    return std::llround(std::min(seconds, 1e9) * 1e9);
}

// Clock sums; both sides are ≥ 0, and a sum that would not fit stays at the far future.
Nanos Later(Nanos t, Nanos by) {
    // Compares against the room left instead of adding first, so the check itself cannot overflow.
    return by > std::numeric_limits<Nanos>::max() - t ? std::numeric_limits<Nanos>::max() : t + by;
}

double ToSeconds(Nanos n) {
    return static_cast<double>(n) / 1e9;
}

struct Clock {
    Nanos frameStart = 0;
    Nanos now = 0;

    // Where a moment falls within the last frame: 0 at its start, 1 at its end.
    double FrameFraction(Nanos t) const {
        // With a frame from 100 to 300, a moment at 150 gives 0.25. A clock that did not move has
        // no span, so it gives 0 instead of dividing by zero.
        const Nanos span = now - frameStart;
        return span > 0 ? static_cast<double>(t - frameStart) / static_cast<double>(span) : 0.0;
    }
};

enum class Kind { Once, Repeat, CountDown };

struct Entry {
    std::uint64_t id = 0;
    Kind kind = Kind::Once;
    bool unscaled = false;
    bool live = true;
    std::uint64_t bornInAdvance = 0;   // entries born during an Advance wait for the next one
    std::uint64_t firedInAdvance = 0;  // per-Advance kinds fire once per Advance
    Nanos due = 0;                     // next firing; a count-down's end
    Nanos period = 0;                  // Repeat only
    long count = 0;                    // Repeat firings so far
    std::function<void()> onFire;      // Once; a count-down's onDone
    std::function<void(long)> onRepeat;
    std::function<void(double)> onTick;
};

class Scheduler final : public detail::Source {
  public:
    // Returned by reference so that ResetForTests can put a new scheduler in the same place.
    static std::shared_ptr<Scheduler>& Instance() {
        static std::shared_ptr<Scheduler> instance = std::make_shared<Scheduler>();
        return instance;
    }

    Subscription Schedule(Entry entry, double seconds) {
        entry.id = nextId_++;
        // An entry created while serial 7 is being advanced is skipped until serial 8. One created
        // between advances is eligible in the next, because the serial is raised before anything
        // fires.
        entry.bornInAdvance = advanceSerial_;
        entry.due = Later(ClockOf(entry).now, ToNanos(seconds));
        const std::uint64_t id = entry.id;
        entries_.push_back(std::move(entry));
        ++liveCount_;
        return Subscription(std::weak_ptr<detail::Source>(Instance()), id);
    }

    void Advance(double scaledDt, double unscaledDt) {
        // A nested call from a callback is dropped whole: its time is not added to either clock.
        if (advancing_) return;
        advancing_ = true;
        ++busy_;
        ++advanceSerial_;
        scaled_.frameStart = scaled_.now;
        scaled_.now = Later(scaled_.now, ToNanos(scaledDt));
        unscaled_.frameStart = unscaled_.now;
        unscaled_.now = Later(unscaled_.now, ToNanos(unscaledDt));
        while (!closed_) {
            // Searched afresh after each firing, since a callback may create or dispose timers and
            // a repeating entry may be due again in this frame.
            Entry* next = NextDue();
            if (!next) break;
            Fire(*next);
        }
        advancing_ = false;
        if (--busy_ == 0 && deadCount_ > 0) Sweep();
    }

    void Close() noexcept { closed_ = true; }
    std::size_t LiveCount() const noexcept { return liveCount_; }

    // Entries are kept in ascending id order.
    template <class Self>
    static auto* Find(Self& self, std::uint64_t id) noexcept {
        auto it = std::lower_bound(self.entries_.begin(), self.entries_.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.id < v; });
        return it != self.entries_.end() && it->id == id ? &*it : nullptr;
    }

    void Unsubscribe(std::uint64_t id) noexcept override {
        Entry* entry = Find(*this, id);
        if (!entry || !entry->live) return;
        MarkDead(*entry);
        // During an advance the entry may be the one now firing, so it must stay in place until
        // the final sweep.
        if (busy_ == 0) Sweep();
    }

    bool IsSubscribed(std::uint64_t id) const noexcept override {
        const Entry* entry = Find(*this, id);
        return entry && entry->live && !closed_;
    }

  private:
    const Clock& ClockOf(const Entry& e) const { return e.unscaled ? unscaled_ : scaled_; }

    // The live entry whose next firing falls earliest within this frame, or null.
    Entry* NextDue() {
        Entry* best = nullptr;
        double bestAt = std::numeric_limits<double>::infinity();
        for (Entry& e : entries_) {
            if (!e.live || e.bornInAdvance == advanceSerial_) continue;
            const Clock& clock = ClockOf(e);
            double at = 0.0;
            switch (e.kind) {
                case Kind::Once:
                    if (e.due > clock.now) continue;
                    at = clock.FrameFraction(e.due);
                    break;
                case Kind::Repeat:
                    // A zero period never moves the due time, so the serial check is what ends the
                    // loop. It fires once per advance, placed at the frame's end.
                    if (e.period <= 0) {
                        if (e.firedInAdvance == advanceSerial_) continue;
                        at = 1.0;
                    } else {
                        if (e.due > clock.now) continue;
                        at = clock.FrameFraction(e.due);
                    }
                    break;
                case Kind::CountDown:
                    if (e.firedInAdvance == advanceSerial_) continue;
                    // A count-down ticks once per advance even when its clock stands still. It is
                    // placed at the frame's end unless it finishes earlier within the frame.
                    at = e.due <= clock.now ? clock.FrameFraction(e.due) : 1.0;
                    break;
            }
            // Fractions make the two clocks comparable: 4 ms into an 8 ms scaled frame and 8 ms
            // into a 16 ms unscaled one are both 0.5. The strict comparison gives ties to the
            // lower id, the timer created first.
            if (at < bestAt) {
                best = &e;
                bestAt = at;
            }
        }
        return best;
    }

    // Entries are deque elements: references survive timers created by the callbacks, and nothing is
    // erased before the Advance ends.
    void Fire(Entry& e) {
        switch (e.kind) {
            case Kind::Once:
                // Marked before the call, so inside its own callback the timer already counts as
                // inactive and disposing its handle does nothing.
                MarkDead(e);
                e.onFire();
                break;
            case Kind::Repeat: {
                e.firedInAdvance = advanceSerial_;
                // Steps from the previous due time, not from the clock, so long frames cause no
                // drift. A 100 ms period in a first frame of 350 ms fires for 100, 200 and 300,
                // and leaves 400 as the next due time.
                if (e.period > 0) e.due = Later(e.due, e.period);
                const long count = e.count++;
                e.onRepeat(count);
                break;
            }
            case Kind::CountDown: {
                e.firedInAdvance = advanceSerial_;
                const Nanos remaining = std::max<Nanos>(0, e.due - ClockOf(e).now);
                if (e.onTick) e.onTick(ToSeconds(remaining));
                // The tick just made may have disposed this count-down; then the done callback
                // must not run. Otherwise the last tick reports 0 and completion follows in the
                // same advance.
                if (remaining == 0 && e.live) {
                    MarkDead(e);
                    if (e.onFire) e.onFire();
                }
                break;
            }
        }
    }

    void MarkDead(Entry& e) noexcept {
        e.live = false;
        --liveCount_;
        ++deadCount_;
    }

    // Drops finished entries. Callback destructors may dispose other timers: meanwhile those are only
    // marked, and the loop picks them up.
    void Sweep() noexcept {
        ++busy_;
        while (deadCount_ > 0) {
            // Cleared before the scan, so a disposal made by a callback's destructor raises it
            // again and forces another pass.
            deadCount_ = 0;
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                Entry& e = entries_[i];
                if (e.live) continue;
                e.onFire = nullptr;
                e.onRepeat = nullptr;
                e.onTick = nullptr;
            }
        }
        --busy_;
        // Erasing keeps the remaining entries in order, which the binary search by id relies on.
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::deque<Entry> entries_;  // ascending ids
    Clock scaled_;
    Clock unscaled_;
    std::uint64_t nextId_ = 1;
    std::uint64_t advanceSerial_ = 0;
    std::size_t liveCount_ = 0;
    std::size_t deadCount_ = 0;
    int busy_ = 0;  // Advance or sweep in progress: disposals only mark
    bool advancing_ = false;
    bool closed_ = false;  // replaced by ResetForTests
};

}  // namespace

void Timers::Advance(double scaledDt, double unscaledDt) {
    std::shared_ptr<Scheduler> scheduler = Scheduler::Instance();  // a callback may reset the timers
    scheduler->Advance(scaledDt, unscaledDt);
}

void Timers::ResetForTests() {
    std::shared_ptr<Scheduler>& instance = Scheduler::Instance();
    // Closing first makes an advance still running on the old scheduler stop after the current
    // callback, and makes its remaining handles report inactive.
    instance->Close();
    instance = std::make_shared<Scheduler>();
}

std::size_t Timers::ActiveCount() {
    return Scheduler::Instance()->LiveCount();
}

Subscription Timer(double seconds, std::function<void()> onFire, bool unscaled) {
    if (!onFire) return {};
    Entry entry;
    entry.kind = Kind::Once;
    entry.unscaled = unscaled;
    entry.onFire = std::move(onFire);
    return Scheduler::Instance()->Schedule(std::move(entry), seconds);
}

// The first firing comes one full period after the call, with count 0.
Subscription Interval(double periodSeconds, std::function<void(long)> onFire, bool unscaled) {
    if (!onFire) return {};
    Entry entry;
    entry.kind = Kind::Repeat;
    entry.unscaled = unscaled;
    entry.period = ToNanos(periodSeconds);
    entry.onRepeat = std::move(onFire);
    return Scheduler::Instance()->Schedule(std::move(entry), periodSeconds);
}

Subscription CountDown(double seconds, std::function<void(double)> onTick, std::function<void()> onDone,
                       bool unscaled) {
    // Either callback may be missing, but with neither there is nothing to schedule and the handle
    // returned is empty.
    if (!onTick && !onDone) return {};
    Entry entry;
    entry.kind = Kind::CountDown;
    entry.unscaled = unscaled;
    entry.onTick = std::move(onTick);
    entry.onFire = std::move(onDone);
    return Scheduler::Instance()->Schedule(std::move(entry), seconds);
}

}  // namespace eng::rx
