#pragma once
// The line the driver prints once per game minute: key=value pairs separated by single spaces, the
// first six always in this order:
//   t=120 stage=1 money=85 open=3 served=4 fps=2310 credited=140 paid=60 items=6 customers=2 queue=1
//   load=2 wait=14 cooked=9 dishsold=4 naps=1 wakes=1 breaks=0 repairs=0 vehiclein=0 vehicleout=0
//   levels=3 upgrades=1 navi=12 goal=stock
// t: game seconds; open: facilities open; served: customers served at the counter; fps: simulated
// frames per wall-clock second over the minute; credited / paid: money in and out since play began;
// items: items in play; customers: customers on the stage; queue: customers queued; load: items the
// player carries; wait: the longest a customer has waited unchanged (s); cooked / dishsold: dishes the
// stations made / customers took away, since play began; naps / wakes: transport workers fallen asleep
// at the nap spot / woken by the player; breaks / repairs: station breakdowns / repairs; vehiclein /
// vehicleout: the ad vehicle's arrivals / departures; levels / upgrades: food levels and one-time
// upgrades bought; navi: steps of the first-play guidance shown so far; goal: what the player does. Counts
// since play began go on across stage moves.
#include <cstdint>
#include <string>

#include "engine/core/BigInteger.h"

namespace autoplay {

struct MinuteReport {
    int64_t seconds = 0;
    int32_t stage = 0;
    eng::BigInteger money;
    int32_t open = 0;
    int64_t served = 0;
    int64_t fps = 0;
    eng::BigInteger credited;
    eng::BigInteger paid;
    int64_t items = 0;
    int32_t customers = 0;
    int32_t queue = 0;
    int32_t load = 0;
    int64_t longestWait = 0;
    int64_t cooked = 0;
    int64_t dishSold = 0;
    int64_t naps = 0;
    int64_t wakes = 0;
    int64_t breaks = 0;
    int64_t repairs = 0;
    int64_t vehicleIn = 0;
    int64_t vehicleOut = 0;
    int64_t levels = 0;
    int64_t upgrades = 0;
    int32_t navi = 0;
    std::string goal;

    // The line, without its line break.
    std::string Line() const;
};

}  // namespace autoplay
