/*
 * Formats a load's failure into one line and keeps the first: both Fail overloads end in FailWith,
 * which stores the line and sets the flag.
 */
#include "engine/assets/LoadContext.h"

#include <fmt/format.h>
#include "engine/assets/JsonPath.h"

namespace eng {

void LoadContext::Fail(const JsonPath& at, std::string_view message) {
    // Checked before ToString so that later failures don't build path text for nothing.
    if (failed_) return;
    Fail(std::string_view(at.ToString()), message);
}

void LoadContext::Fail(std::string_view jsonPath, std::string_view message) {
    if (failed_) return;
    std::string line = fmt::format("{}: {}: {}", file_.empty() ? "(no file)" : file_, jsonPath, message);
    if (!address_.empty()) line += fmt::format(" (address '{}')", address_);
    FailWith(std::move(line));
}

void LoadContext::FailWith(std::string line) {
    if (failed_) return;
    failed_ = true;
    error_ = std::move(line);
}

}  // namespace eng
