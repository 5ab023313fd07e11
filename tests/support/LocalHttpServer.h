#pragma once
// A tiny HTTP server for tests: listens on 127.0.0.1 on a free port and answers every request with one
// canned reply, or, given none, accepts and then never answers. One thread; it stops when destroyed or by
// itself after a few seconds, whichever comes first.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng::test {

class LocalHttpServer {
  public:
    explicit LocalHttpServer(std::optional<std::string> cannedReply);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    // The head (request line and headers) of the last request received; empty before the first.
    std::string LastRequest() const;

    // "HTTP/1.1 <statusLine>" with the given extra header lines (each ending in \r\n) and body.
    static std::string Reply(const std::string& statusLine, const std::string& headerLines,
                             const std::string& body);

  private:
    void Serve();

    std::optional<std::string> reply_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex requestMutex_;
    std::string lastRequest_;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound (so nobody else takes it) but not listening.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace eng::test
