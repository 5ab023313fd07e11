#include "engine/platform/HttpHeaders.h"

#include <algorithm>

namespace eng {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

}  // namespace

void HttpHeaders::AddLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        fields_.clear();
        return;
    }
    // An obsolete folded line continues the previous value.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        const std::string_view more = Trim(line);
        if (!fields_.empty() && !more.empty()) {
            std::string& value = fields_.back().second;
            if (!value.empty()) value += ' ';
            value += more;
        }
        return;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;  // the blank line that ends the block, or junk
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty()) return;
    std::string lowerName(name);
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(), ToLowerAscii);
    fields_.emplace_back(std::move(lowerName), std::string(Trim(line.substr(colon + 1))));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    const std::string_view wanted = Trim(name);
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (EqualsIgnoringCase(it->first, wanted)) return it->second;
    }
    return std::nullopt;
}

}  // namespace eng
