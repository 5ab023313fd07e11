#pragma once
// Response headers as libcurl hands them over, one raw line at a time. Only the final response counts:
// every status line ("HTTP/1.1 100 Continue", then "HTTP/1.1 200 OK") starts afresh.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class HttpHeaders {
public:
    // One line, with or without its trailing CR LF.
    void AddLine(std::string_view line);
    // Case-insensitive name; the value trimmed of spaces and tabs. When a name repeats, the last one wins.
    std::optional<std::string> Find(std::string_view name) const;
    void Clear() { fields_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;  // lower-case name, trimmed value
};

}  // namespace eng
