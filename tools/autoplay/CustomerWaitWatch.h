#pragma once
// The invariant "no customer stuck": no customer stays in the same state at the same place for longer
// than a limit. A customer that moves, takes an item, moves up the queue or is served starts over. Time
// spent at an empty rack counts against a longer limit of its own: the customer waits for the stock that
// otters bring, and customers at a rack take in a fixed order, so one may wait there while the stock runs
// short, but a rack left empty for many minutes while its stock could come (its fish room or station is
// open) and nobody takes from it is a shop that stopped. Until the source opens, only the player's
// savings can end the wait.
//
//     CustomerWaitWatch watch(180, 600);
//     if (auto broken = watch.Observe(now, sightings)) ...   // the customers in play, every frame
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/ItemLedger.h"
#include "engine/core/Vec.h"

namespace autoplay {

// A customer's state as far as waiting goes.
struct CustomerState {
    eng::Vec2 at;              // position, world units
    int32_t facilityIdx = 0;   // the facility of the current step (1000: the counter); 0 idle
    int32_t taken = 0;         // items taken at the current step
    int32_t wanted = 0;        // items the current step asks for
    int32_t carried = 0;       // items carried
    bool queued = false;       // in the counter's queue
    int32_t counterOrder = 0;  // place in the queue, 0 at the front

    // The same state and, within 0.05, the same place.
    bool SameAs(const CustomerState& o) const;
};

struct CustomerSighting {
    ObjectId id = 0;
    int32_t number = 0;  // for messages
    CustomerState state;
    bool waitingForStock = false;  // come to a rack that is empty, still short of what it takes there
    bool stockCanCome = false;     // that rack's kind comes from an open fish room or cooking station
};

class CustomerWaitWatch {
  public:
    CustomerWaitWatch(double limitSeconds, double emptyRackLimitSeconds)
        : limit(limitSeconds), emptyRackLimit(emptyRackLimitSeconds) {}

    // `now` in game seconds. The first customer that has waited unchanged for more than the limit,
    // described; none otherwise. Customers no longer sighted are forgotten.
    std::optional<std::string> Observe(double now, const std::vector<CustomerSighting>& customers);
    // The longest any sighted customer has been waiting unchanged (what counts of it), in seconds.
    double LongestWait(double now) const;

  private:
    struct Waiting {
        CustomerState state;
        double since = 0;
        double atEmptyRack = 0;  // of the time since `since`, how long the rack stood empty
    };
    double limit;
    double emptyRackLimit;
    double lastNow = 0;
    std::unordered_map<ObjectId, Waiting> waiting;
    std::unordered_map<int32_t, double> lastTake;  // facility -> when a customer last took an item there
};

}  // namespace autoplay
