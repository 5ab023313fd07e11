#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string filePath;
    bool fileFailed = false;  // a write to the file failed; said once on stderr until it is reopened
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

// Never destroyed: code running during static destruction (other threads, atexit) may still log.
LogState& Shared() {
    static LogState* state = new LogState;
    return *state;
}

// Set while this thread is inside Write: a sink that logs would otherwise deadlock on the mutex.
thread_local bool insideWrite = false;

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Log:
            break;
    }
    return "[log] ";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (insideWrite) return;  // a sink logged: dropped rather than deadlocking

    // One buffer, one fwrite: lines from different threads never interleave inside a stream. It lives on
    // the stack, so an ordinary line allocates nothing.
    fmt::basic_memory_buffer<char, 512> line;
    const std::string_view prefix = Prefix(level);
    line.append(prefix);
    line.append(message);
    line.push_back('\n');

    LogState& state = Shared();
    std::lock_guard lock(state.mutex);
    struct Reentry {
        Reentry() { insideWrite = true; }
        ~Reentry() { insideWrite = false; }
    } reentry;
    if (state.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (state.file != nullptr) {
        const bool written = std::fwrite(line.data(), 1, line.size(), state.file) == line.size();
        // fflush: a crash right after must not lose the line.
        if ((!written || std::fflush(state.file) != 0) && !state.fileFailed) {
            state.fileFailed = true;
            std::fprintf(stderr,
                         "[error] the log file %s can no longer be written (%s); lines go to stderr only\n",
                         state.filePath.c_str(), std::strerror(errno));
        }
        std::clearerr(state.file);
    }
    for (auto& [id, sink] : state.sinks) sink(level, message);
}

bool Log::OpenFile(const std::string& path) {
    LogState& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    state.filePath = path;
    state.fileFailed = false;
    if (path.empty()) return true;
    state.file = std::fopen(path.c_str(), "ab");
    if (state.file == nullptr) {
        // Said on stderr whatever SetStderr says: otherwise nobody would learn that nothing is kept.
        std::fprintf(stderr, "[error] cannot open the log file %s (%s); lines go to stderr only\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Log::SetStderr(bool enabled) {
    LogState& state = Shared();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& state = Shared();
    std::lock_guard lock(state.mutex);
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = Shared();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

// ---- LogCapture ----

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The sink owns a share of the state, so a line arriving while the capture is being destroyed is safe.
    sinkId_ = Log::AddSink([state = state_](LogLevel level, std::string_view text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->lines.begin(), state_->lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->lines.begin(), state_->lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace eng
