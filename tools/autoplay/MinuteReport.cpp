#include "autoplay/MinuteReport.h"

#include <fmt/format.h>

namespace autoplay {

std::string MinuteReport::Line() const {
    return fmt::format(
        "t={} stage={} money={} open={} served={} fps={} credited={} paid={} items={} customers={} queue={} "
        "load={} wait={} goal={}",
        seconds, stage, money, open, served, fps, credited, paid, items, customers, queue, load, longestWait,
        goal.empty() ? "none" : goal);
}

}  // namespace autoplay
