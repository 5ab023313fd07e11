#pragma once
// The response headers of a finished transfer, read through libcurl's header API: it keeps the final
// response's headers (not those of a 100 Continue before it), unfolds and trims the values, and matches
// names case-insensitively. Holds the transfer's easy handle, since libcurl keeps the headers there.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class HttpHeaders {
  public:
    HttpHeaders() = default;
    ~HttpHeaders();
    HttpHeaders(const HttpHeaders&) = delete;
    HttpHeaders& operator=(const HttpHeaders&) = delete;

    // Takes over a libcurl easy handle (CURL*) whose transfer ended and that no multi handle holds.
    void Keep(void* finishedEasy);
    // Value of the last header of that name; nullopt when absent or before a transfer was kept.
    std::optional<std::string> Find(std::string_view name) const;

  private:
    void* easy_ = nullptr;
};

}  // namespace eng
