#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AppIdentity.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test; the data-folder override and the variables it reads are restored afterwards.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "otter-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        SaveEnv("FILES_TEST_DATA_DIR");
        SaveEnv("XDG_DATA_HOME");
        SaveEnv("HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : savedEnv_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        AppIdentity::Set(savedIdentity_);
        Files::SetDataDir("");
        fs::remove_all(root_);
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::vector<std::string> Listing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path root_;

  private:
    AppIdentity savedIdentity_ = AppIdentity::Get();
    void SaveEnv(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        savedEnv_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

TEST_F(FilesTest, WriteAtomicRoundTripsAndReplacesWholeFile) {
    const std::string path = Path("save.bin");
    const std::vector<uint8_t> first = {0x00, 0xFF, 0x10, 0x00, 0x7F, 'x', 'y', 'z'};
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(path, first, &error)) << error;
    EXPECT_EQ(Files::ReadAll(path), first);

    // Shorter content must not leave a tail of the old file behind.
    ASSERT_TRUE(Files::WriteTextAtomic(path, "ok", &error)) << error;
    EXPECT_EQ(Files::ReadText(path), "ok");

    ASSERT_TRUE(Files::WriteAtomic(path, {}, &error)) << error;
    EXPECT_EQ(Files::ReadAll(path), std::vector<uint8_t>{});

    EXPECT_EQ(Listing(root_), std::vector<std::string>{"save.bin"});  // no temp file left
}

TEST_F(FilesTest, FailedWriteReportsWhyAndLeavesNothingBehind) {
    // A missing folder fails when creating the temp file; a folder in the way fails only at the rename,
    // after the temp file was written, so it also checks that the temp file is cleaned up.
    fs::create_directory(root_ / "occupied");
    std::ofstream(root_ / "occupied" / "keep.txt") << "old";
    struct Case {
        const char* target;
    };
    const Case cases[] = {{"missing/save.bin"}, {"occupied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        EXPECT_FALSE(Files::WriteTextAtomic(Path(c.target), "new", &error));
        EXPECT_NE(error.find(c.target), std::string::npos) << error;
        EXPECT_FALSE(Files::Exists(Path(c.target) + ".tmp"));
    }
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_EQ(Files::ReadText(Path("occupied/keep.txt")), "old");
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"occupied"});
}

TEST_F(FilesTest, ReadFailuresReturnNothingWithTheReason) {
    fs::create_directory(root_ / "folder");
    for (const char* name : {"absent.json", "folder"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(Files::ReadAll(Path(name), &error), std::nullopt);
        EXPECT_NE(error.find(Path(name)), std::string::npos) << error;
        EXPECT_EQ(Files::ReadText(Path(name)), std::nullopt);
    }
}

TEST_F(FilesTest, ExistsDeleteAndRename) {
    const std::string a = Path("a.txt");
    const std::string b = Path("b.txt");
    ASSERT_TRUE(Files::WriteTextAtomic(a, "A"));
    ASSERT_TRUE(Files::WriteTextAtomic(b, "B"));

    EXPECT_TRUE(Files::Rename(a, b));  // replaces the target
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_EQ(Files::ReadText(b), "A");

    std::string error;
    EXPECT_FALSE(Files::Rename(a, Path("c.txt"), &error));
    EXPECT_FALSE(error.empty());

    EXPECT_TRUE(Files::Delete(b));
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_TRUE(Files::Delete(b));  // already gone still counts

    fs::create_directories(root_ / "full" / "inner");
    EXPECT_FALSE(Files::Delete(Path("full"), &error));
    EXPECT_TRUE(Files::Exists(Path("full")));
}

// The folder's names come from the app's identity: its variable, its organisation and application, its
// fallback. Nothing of a particular game is built in.
TEST_F(FilesTest, DataDirPrefersOverrideThenTheIdentitysVariableThenUserFolderThenFallback) {
    struct Case {
        const char* name;
        const char* overrideDir;  // "" = none
        const char* variable;     // the identity's dataDirVariable ("" = none)
        const char* envDir;       // value of FILES_TEST_DATA_DIR, nullptr = unset
        bool home;                // XDG_DATA_HOME set (else neither it nor HOME: no per-user folder)
        std::string expected;
    };
    const Case cases[] = {
        {"per-user folder", "", "FILES_TEST_DATA_DIR", nullptr, true, Path("xdg/TestOrg/TestApp")},
        {"variable", "", "FILES_TEST_DATA_DIR", "env/data/", true, Path("env/data")},
        {"override beats the variable", "cli/data", "FILES_TEST_DATA_DIR", "env/data", true,
         Path("cli/data")},
        {"no variable named: the environment is not read", "", "", "env/data", true,
         Path("xdg/TestOrg/TestApp")},
        {"no per-user folder", "", "FILES_TEST_DATA_DIR", nullptr, false, Path("fallback")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppIdentity identity;
        identity.organisation = "TestOrg";
        identity.application = "TestApp";
        identity.dataDirVariable = c.variable;
        identity.fallbackDataDir = Path("fallback");
        AppIdentity::Set(identity);
        if (c.envDir)
            setenv("FILES_TEST_DATA_DIR", Path(c.envDir).c_str(), 1);
        else
            unsetenv("FILES_TEST_DATA_DIR");
        if (c.home) {
            setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);  // where SDL puts per-user folders on Linux
        } else {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
        }
        Files::SetDataDir(c.overrideDir[0] ? Path(c.overrideDir) : "");

        EXPECT_EQ(Files::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));  // created on first use
        EXPECT_EQ(Files::PathInData("save.json"), c.expected + "/save.json");
    }
}

}  // namespace
}  // namespace eng
