#pragma once
// The engine's log: three levels, UTF-8 text, thread-safe. Lines go to stderr, to the data folder's
// log file once one is opened, and to any capture sinks (tests).
#include <fmt/format.h>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // fmt-style helpers for our own messages ("{}" placeholders, checked at compile time).
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Log, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Formatted(LogLevel::Error, f, std::forward<A>(a)...);
    }

  private:
    // Formats on the stack (fmt's inline buffer), so a short line allocates nothing.
    template <class... A>
    static void Formatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), f, std::forward<A>(a)...);
        Write(level, std::string_view(text.data(), text.size()));
    }

  public:
    // Opens (appends to) a log file; empty path closes it. A file that cannot be opened, and the first
    // failed write to an open one, are said once on stderr (even with SetStderr(false)).
    static bool OpenFile(const std::string& path);
    static void SetStderr(bool enabled);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Returns an id for RemoveSink. Sinks run under the log's lock: they must not log.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Captures every line logged while it lives (tests).
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

  private:
    struct State;
    std::shared_ptr<State> state_;
    int sinkId_ = -1;
};

}  // namespace eng
