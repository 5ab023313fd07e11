#pragma once
// HTTP GET over libcurl, advanced by HttpClient::Poll once per frame; nothing here ever blocks. Frame-loop
// thread only: create, poll, read and cancel requests there. TLS certificates are always verified and
// redirects are not followed (a 3xx is a failure).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AsyncOp.h"
#include "engine/platform/HttpHeaders.h"

namespace eng {

struct HttpTransfer;

class HttpRequest : public AsyncOp {
  public:
    const std::string& Url() const { return url_; }
    bool IsDone() const override { return done_; }
    // The transfer completed and the final status is 2xx. An error status is a failure.
    bool Succeeded() const { return done_ && error_.empty(); }
    // HTTP status code of the final response, 100–599; 0 while running or when no response arrived.
    int Status() const { return status_; }
    // Why it failed ("HTTP 404", libcurl's message, "cancelled"); empty on success and while running.
    const std::string& Error() const { return error_; }
    // Response header by case-insensitive name, value trimmed; the last one wins when a name repeats.
    // Readable once the transfer completed, for as long as the request lives (nullopt while running or
    // after Cancel).
    std::optional<std::string> Header(std::string_view name) const { return headers_.Find(name); }
    // At most the client's body cap (1 MiB by default); complete only once IsDone().
    const std::string& Body() const { return body_; }
    // Done and failed at once; the connection is let go at the client's next Poll. No-op once done.
    void Cancel();

  private:
    friend class HttpClient;
    friend struct HttpTransfer;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void Finish(int status, std::string error);

    std::string url_;
    HttpHeaders headers_;
    std::string body_;
    std::string error_;
    int status_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

class HttpClient {
  public:
    static constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;

    // maxBodyBytes: a longer response body fails the request instead of growing without bound.
    explicit HttpClient(size_t maxBodyBytes = kDefaultMaxBodyBytes);
    // Requests still running end as failed ("cancelled") and their connections are closed.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. timeoutSeconds bounds the whole transfer, connecting included: > 0, usually 5–30.
    // A request that cannot even start comes back already done and failed.
    std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds);
    // Moves every transfer on without waiting and completes finished requests. Once per frame.
    void Poll();
    // Transfers the client still holds (running, or cancelled and not yet let go).
    int ActiveCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
