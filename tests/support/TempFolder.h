#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the object goes:
//     testing_support::TempFolder folder;
//     folder.Write("notes/a.txt", "hello");  // creates notes/ as needed
//     Files::ReadAll(folder.Path("notes/a.txt"));
// A folder that cannot be made or a file that cannot be written fails the running test.
#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Root() const { return root_; }
    // Root()/relative.
    std::string Path(std::string_view relative) const;
    // Writes (replaces) the file at `relative`, creating its folders.
    void Write(std::string_view relative, std::string_view text) const;

  private:
    std::string root_;
};

}  // namespace testing_support
