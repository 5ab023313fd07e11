/*
 * Names temporary files for atomic writes and clears leftovers from a folder. NameFor builds
 * "<target>.tmp.<pid>.<n>", IsTempName recognises that form and the bare ".tmp" ending, and
 * RemoveStale uses the pid to spare this process's own writes.
 */
#include "engine/platform/AtomicWriteTemp.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr std::string_view kTempMark = ".tmp";

std::atomic<unsigned long> g_nextWrite{1};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The pid in "<target>.tmp.<pid>.<n>", or -1 for the old fixed "<target>.tmp".
long PidOf(std::string_view fileName) {
    const size_t mark = fileName.rfind(kTempMark);
    // In "a.tmp.812.3" this leaves "812.3", and the digits before the dot give 812.
    std::string_view rest = fileName.substr(mark + kTempMark.size() + 1);
    long pid = -1;
    std::from_chars(rest.data(), rest.data() + rest.find('.'), pid);
    return pid;
}

}  // namespace

std::string AtomicWriteTemp::NameFor(const std::string& target) {
    std::string name = target;
    name += kTempMark;
    name += '.';
    name += std::to_string(static_cast<long>(::getpid()));
    name += '.';
    // The counter keeps two writes to the same target apart; relaxed order is enough because only
    // uniqueness matters.
    name += std::to_string(g_nextWrite.fetch_add(1, std::memory_order_relaxed));
    return name;
}

bool AtomicWriteTemp::IsTempName(std::string_view fileName) {
    const size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = fileName.substr(mark + kTempMark.size());
    if (rest.empty()) return true;  // the old fixed name
    if (rest.front() != '.') return false;
    rest.remove_prefix(1);
    const size_t dot = rest.find('.');
    // "a.tmp.812.3" passes; "a.tmp.812" lacks the second number, and "a.tmp.812.3.4" fails because
    // "3.4" is not all digits.
    return dot != std::string_view::npos && AllDigits(rest.substr(0, dot)) && AllDigits(rest.substr(dot + 1));
}

int AtomicWriteTemp::RemoveStale(const std::string& folder) {
    namespace fs = std::filesystem;
    const long ownPid = static_cast<long>(::getpid());
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempName(name) || !it->is_regular_file(ec)) continue;
        // The bare form carries no pid, so the ending is tested before PidOf is asked.
        if (!name.ends_with(kTempMark) && PidOf(name) == ownPid) continue;  // a write of ours in progress
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Warningf("Files: cannot remove the leftover temporary file {}: {}", it->path().string(),
                          removeError.message());
        }
    }
    if (ec)
        Log::Warningf("Files: cannot list {} to remove leftover temporary files: {}", folder, ec.message());
    return removed;
}

}  // namespace eng
