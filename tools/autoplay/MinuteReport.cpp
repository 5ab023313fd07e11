/*
 * Formats the whole report as one key=value line; values meet their keys by position alone, so a
 * key added, moved or dropped needs the same change in the argument list below it.
 */
#include "autoplay/MinuteReport.h"

#include <fmt/format.h>

namespace autoplay {

std::string MinuteReport::Line() const {
    return fmt::format(
        "t={} stage={} money={} open={} served={} fps={} credited={} paid={} items={} customers={} queue={} "
        "load={} wait={} cooked={} dishsold={} naps={} wakes={} breaks={} repairs={} vehiclein={} "
        "vehicleout={} levels={} upgrades={} navi={} goal={}",
        seconds, stage, money, open, served, fps, credited, paid, items, customers, queue, load, longestWait,
        cooked, dishSold, naps, wakes, breaks, repairs, vehicleIn, vehicleOut, levels, upgrades, navi,
        goal.empty() ? "none" : goal);
}

}  // namespace autoplay
