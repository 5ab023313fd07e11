/*
 * Joins parent and forked child by two pipes, each side's Channel reading one and writing the
 * other. Each side closes the ends it does not use, because a reader sees end of input only once
 * every copy of the write end is closed. Wait closes the parent's write end, reaps the child and
 * turns its status into an End.
 */
#include "support/ForkedChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace testing_support {

void ForkedChild::Channel::WriteLine(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(writeFd_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

std::string ForkedChild::Channel::ReadLine() {
    for (;;) {
        // One read may bring several lines or only part of one: after "a\nb" this returns "a" and
        // keeps "b" pending.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = ::read(readFd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::exchange(pending_, {});
        pending_.append(chunk, static_cast<size_t>(got));
    }
}

ForkedChild::ForkedChild(std::function<int(Channel&)> body) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) {
        std::perror("ForkedChild: pipe");
        return;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(down[1]);
        ::close(up[0]);
        Channel parent(down[0], up[1]);
        const int code = body(parent);
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(down[0]);
    ::close(up[1]);
    toChild_ = down[1];
    fromChild_ = up[0];
    channel_ = Channel(fromChild_, toChild_);
    if (pid_ < 0) std::perror("ForkedChild: fork");
}

ForkedChild::~ForkedChild() {
    if (!waited_) Wait();
}

ForkedChild::End ForkedChild::Wait() {
    waited_ = true;
    // Closed before waitpid, so a child blocked in ReadLine gets end of input and can finish;
    // waiting first could hang both.
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
    End end;
    // After a failed fork pid_ is -1, which waitpid would take to mean any child, so End keeps its
    // defaults instead.
    if (pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        end.exited = WIFEXITED(status);
        end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    if (fromChild_ >= 0) ::close(fromChild_);
    fromChild_ = -1;
    return end;
}

}  // namespace testing_support
