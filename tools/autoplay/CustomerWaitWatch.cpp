/*
 * Detects customers that have stopped making progress. Each call to Observe compares every
 * sighting with the state remembered for that customer and restarts its clock on a change. Time at
 * an empty rack is moved to a second clock with its own limit, and takes by other customers at
 * that rack hold off the second alarm.
 */
#include "autoplay/CustomerWaitWatch.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace autoplay {

namespace {
constexpr float kSamePlace = 0.05f;  // world units

std::string Describe(const CustomerState& s) {
    if (s.queued) return fmt::format("queued at the counter in place {}", s.counterOrder);
    if (s.facilityIdx == 0) return "idle";
    return fmt::format("at facility {} with {} of {} items taken", s.facilityIdx, s.taken, s.wanted);
}
}  // namespace

// Observe keeps the older state while this holds, so slow drift adds up against the first position
// and counts as movement once it exceeds 0.05.
bool CustomerState::SameAs(const CustomerState& o) const {
    return (at - o.at).Length() <= kSamePlace && facilityIdx == o.facilityIdx && taken == o.taken &&
           wanted == o.wanted && carried == o.carried && queued == o.queued && counterOrder == o.counterOrder;
}

std::optional<std::string> CustomerWaitWatch::Observe(double now,
                                                      const std::vector<CustomerSighting>& customers) {
    std::unordered_set<ObjectId> seen;
    for (const CustomerSighting& c : customers) {
        seen.insert(c.id);
        // An existing entry is left untouched; added tells a first sighting from a known customer.
        auto [it, added] = waiting.try_emplace(c.id, Waiting{c.state, now});
        Waiting& w = it->second;
        if (!added && !w.state.SameAs(c.state)) {
            if (c.state.facilityIdx == w.state.facilityIdx && c.state.taken > w.state.taken)
                lastTake[c.state.facilityIdx] = now;
            w = Waiting{c.state, now};
        } else if (!added && c.waitingForStock) {
            // Moving the start along with the clock freezes the wait: with since 100 and a step
            // from 149 to 150, since becomes 101 and the wait stays at 49.
            w.since += now - lastNow;  // the first clock stands while the rack is empty
            if (c.stockCanCome) w.atEmptyRack += now - lastNow;
        }
        // Customers at a rack take in a fixed order, so the last one may wait long while stock trickles
        // in; only a rack that nobody takes from meanwhile has stopped selling.
        const auto take = lastTake.find(c.state.facilityIdx);
        // With a limit of 600, a customer 700 s at the empty rack raises no alarm if somebody took
        // an item there 50 s ago.
        if (w.atEmptyRack > emptyRackLimit && (take == lastTake.end() || now - take->second > emptyRackLimit))
            return fmt::format(
                "customer {} has waited at ({:.2f}, {:.2f}) at the empty rack of facility {} for "
                "{:.0f} s, nobody taking from it (limit {:g} s)",
                c.number, c.state.at.x, c.state.at.y, c.state.facilityIdx, w.atEmptyRack, emptyRackLimit);
        if (now - w.since > limit)
            return fmt::format("customer {} has stood at ({:.2f}, {:.2f}) {} for {:.0f} s (limit {:g} s)",
                               c.number, c.state.at.x, c.state.at.y, Describe(c.state), now - w.since, limit);
    }
    // Drops customers that have left, so they no longer count in LongestWait.
    std::erase_if(waiting, [&seen](const auto& entry) { return !seen.contains(entry.first); });
    lastNow = now;
    return std::nullopt;
}

double CustomerWaitWatch::LongestWait(double now) const {
    double longest = 0;
    for (const auto& [id, w] : waiting) longest = std::max(longest, now - w.since);
    return longest;
}

}  // namespace autoplay
