/*
 * Serves one connection at a time on a background thread: accept, read the request head, record
 * it, then send the canned reply or park the socket unanswered. Short polls let the loops look
 * again at the stop flag and the deadline instead of blocking in accept or recv. The test thread
 * shares only the stop flag and the last request with it, the latter under a mutex.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace eng::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLifetime = std::chrono::seconds(10);
// Bounds each wait for input, and so how long an idle server takes to notice that it should stop.
constexpr int kPollMs = 10;

// Binds a TCP socket to 127.0.0.1 on a port the kernel picks; returns the socket and fills `port`.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname below then reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Also true when the peer has hung up or the socket has an error, so that the following recv can
// report it.
bool WaitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMs) > 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::optional<std::string> cannedReply) : reply_(std::move(cannedReply)) {
    listenFd_ = BindLoopback(port_);
    if (::listen(listenFd_, 8) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    // Started last, since Serve uses the listening socket at once.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag must be set before the join, and the socket closed after it, because the thread
    // polls that descriptor until it ends.
    stop_.store(true);
    thread_.join();
    ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::LastRequest() const {
    std::lock_guard lock(requestMutex_);
    return lastRequest_;
}

std::string LocalHttpServer::Reply(const std::string& statusLine, const std::string& headerLines,
                                   const std::string& body) {
    // The length is counted in bytes from the body: "hi" gives Content-Length: 2.
    return "HTTP/1.1 " + statusLine + "\r\n" + headerLines +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void LocalHttpServer::Serve() {
    const auto deadline = Clock::now() + kLifetime;
    auto running = [&] { return !stop_.load() && Clock::now() < deadline; };
    std::vector<int> silent;  // connections we accepted and never answer
    while (running()) {
        if (!WaitReadable(listenFd_)) continue;
        const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Read the request head; a GET has no body.
        std::string request;
        char buffer[4096];
        while (running() && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!WaitReadable(connection)) continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        {
            // Recorded before the reply is sent, so a client that already has its answer can find
            // its request in LastRequest. A head cut short by a hang-up or the deadline is stored
            // as far as it came.
            std::lock_guard lock(requestMutex_);
            lastRequest_ = request;
        }
        if (!reply_) {
            // Kept open until the loop ends, since closing it would give the client an end of
            // stream instead of silence.
            silent.push_back(connection);
            continue;
        }
        size_t sent = 0;
        while (sent < reply_->size()) {
            // send may take only part of the reply, hence the loop; MSG_NOSIGNAL turns a vanished
            // client into an error return rather than a SIGPIPE that would kill the test.
            const ssize_t n = ::send(connection, reply_->data() + sent, reply_->size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }
    for (int connection : silent) ::close(connection);
}

RefusingPort::RefusingPort() {
    fd_ = BindLoopback(port_);
}
RefusingPort::~RefusingPort() {
    ::close(fd_);
}

}  // namespace eng::test
