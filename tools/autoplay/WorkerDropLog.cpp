/*
 * Registers a log sink for its own lifetime, counts the lines that match the drop text, and hands
 * the counts over on request; the mutex guards the counts between the logging threads and the
 * collecting one.
 */
#include "autoplay/WorkerDropLog.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"

namespace autoplay {

namespace {
constexpr std::string_view kDropLine = "[CarryCasher] Removed fish with idx: ";
}

WorkerDropLog::WorkerDropLog() {
    sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { Hear(line); });
}

WorkerDropLog::~WorkerDropLog() {
    eng::Log::RemoveSink(sink);
}

void WorkerDropLog::Hear(std::string_view line) {
    const size_t at = line.find(kDropLine);
    if (at == std::string_view::npos) return;
    const std::string_view number = line.substr(at + kDropLine.size());
    int32_t kind = 0;
    // Reading stops at the first character that is no digit, so text after the number does no
    // harm; a line without a number counts nothing.
    if (std::from_chars(number.data(), number.data() + number.size(), kind).ec != std::errc()) return;
    std::lock_guard lock(mutex);
    ++drops[kind];
}

void WorkerDropLog::TakeInto(std::map<int32_t, int32_t>& out) {
    out.clear();
    std::lock_guard lock(mutex);
    // The swap leaves drops empty, since out was cleared above.
    out.swap(drops);
}

}  // namespace autoplay
