/*
 * Prepares the folder a play test writes into and ties the life of a temporary one to the object:
 * the instance that still has the temporary flag set when it is destroyed deletes the folder with
 * everything in it.
 */
#include "autoplay/DataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "Game/Data/UserDataSystem.h"

namespace autoplay {

std::optional<DataFolder> DataFolder::Open(const std::string& given, std::string* error) {
    std::error_code ec;
    if (given.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "autoplay-XXXXXX").string();
        // ec is tested first, so nothing is created when the system's temporary path is unknown.
        // mkdtemp fills in the X's in place, which makes pattern the real path afterwards.
        if (ec || !mkdtemp(pattern.data())) {
            if (error) *error = "no temporary data folder could be made in " + pattern;
            return std::nullopt;
        }
        return DataFolder(pattern, true);
    }
    std::filesystem::create_directories(given, ec);
    if (ec || !std::filesystem::is_directory(given)) {
        if (error) *error = "--data-dir " + given + " is not a folder that can be used: " + ec.message();
        return std::nullopt;
    }
    if (std::filesystem::exists(std::filesystem::path(given) / UserDataSystem::dataFileName)) {
        if (error)
            *error = "--data-dir " + given + " already holds a save (" + UserDataSystem::dataFileName +
                     "); a play test starts from a fresh one: give an empty folder";
        return std::nullopt;
    }
    return DataFolder(given, false);
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path(std::move(other.path)), temporary(other.temporary) {
    // Leaves one owner: Open's local object is moved into the optional and then destroyed, which
    // would otherwise delete the new folder.
    other.temporary = false;
}

DataFolder::~DataFolder() {
    if (!temporary || path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace autoplay
