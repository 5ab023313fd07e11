#pragma once
// The game's data folder for one play test: the folder given (created when missing; it must not hold a
// save yet, so that nobody's progress is overwritten), or a new temporary one that is removed afterwards
// unless kept (to look at the log of a run that broke a rule).
#include <optional>
#include <string>

namespace autoplay {

class DataFolder {
  public:
    // `given` empty: a temporary folder. None, with the reason, when the folder cannot be used.
    static std::optional<DataFolder> Open(const std::string& given, std::string* error);
    ~DataFolder();
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&&) = delete;

    const std::string& Path() const { return path; }
    bool Temporary() const { return temporary; }
    // A temporary folder stays on disk after all.
    void Keep() { temporary = false; }

  private:
    DataFolder(std::string path, bool temporary) : path(std::move(path)), temporary(temporary) {}
    std::string path;
    bool temporary = false;
};

}  // namespace autoplay
