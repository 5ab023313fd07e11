/*
 * Makes a uniquely named folder for a test and deletes it with the object. If it cannot be made,
 * the root stays empty and the destructor removes nothing.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "otter-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer.
    if (char* made = mkdtemp(pattern.data()))
        root_ = made;
    else
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

std::string TempFolder::Path(std::string_view relative) const {
    return (fs::path(root_) / relative).string();
}

void TempFolder::Write(std::string_view relative, std::string_view text) const {
    const fs::path path = Path(relative);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checked after close(), so a failed open, write or final flush shows here.
    if (!out) ADD_FAILURE() << "cannot write " << path.string();
}

}  // namespace testing_support
