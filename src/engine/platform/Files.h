#pragma once
// The persistent-data folder and whole-file access to it. Nothing here throws: failures return false or
// nullopt, with the reason in *error when the caller passes one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Files {
  public:
    // Where saves and the log live. First match wins: SetDataDir (the `--data-dir` option), the environment
    // variable AppIdentity::dataDirVariable names, SDL's per-user preference folder for the identity's
    // organisation and application, its fallbackDataDir. An empty string drops the override (and looks
    // again at the identity). Call at start-up, before anything has asked for DataDir.
    static void SetDataDir(std::string dir);
    // Absolute or as given; no trailing '/'. Created (with its parents) the first time it is asked for.
    static const std::string& DataDir();
    // DataDir() + "/" + name.
    static std::string PathInData(std::string_view name);

    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr);
    // As ReadAll, but a file larger than maxBytes is refused ("... is too large ...") before any byte of
    // it is read, and so is one that grows past the limit while it is read.
    static std::optional<std::vector<uint8_t>> ReadAllUpTo(const std::string& path, size_t maxBytes,
                                                           std::string* error = nullptr);
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);

    // Crash-safe replace: afterwards the file holds either the old bytes or all of the new ones. Writes a
    // temporary file of its own beside it (AtomicWriteTemp), syncs it, renames it over `path` and syncs the
    // folder. On failure the temp file is removed and the old file is left as it was.
    static bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes,
                            std::string* error = nullptr);
    static bool WriteTextAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);

    static bool Exists(const std::string& path);
    // True when no file is at `path` afterwards (already missing counts).
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Replaces `to` if it exists.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
};

}  // namespace eng
