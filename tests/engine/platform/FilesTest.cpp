#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "support/TempFolder.h"

#include "engine/platform/AtomicWriteTemp.h"

#include "engine/platform/AppIdentity.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test; the data-folder override and the variables it reads are restored afterwards.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Root().empty());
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
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::vector<std::string> Listing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testing_support::TempFolder folder_;
    const fs::path root_{folder_.Root()};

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
    folder_.Write("occupied/keep.txt", "old");
    struct Case {
        const char* target;
    };
    const Case cases[] = {{"missing/save.bin"}, {"occupied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        EXPECT_FALSE(Files::WriteTextAtomic(Path(c.target), "new", &error));
        EXPECT_NE(error.find(c.target), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_EQ(Files::ReadText(Path("occupied/keep.txt")), "old");
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"occupied"});
}

// Each write has a temporary of its own: two writers replacing one file (here two threads; two processes
// alike) never truncate each other's half-written temporary, so every read sees one whole version.
TEST_F(FilesTest, ConcurrentWritersNeverLeaveAPartialFile) {
    const std::string path = Path("Master.dat");
    const std::vector<uint8_t> a(64 * 1024, 'a'), b(48 * 1024, 'b');
    ASSERT_TRUE(Files::WriteAtomic(path, a));
    EXPECT_NE(AtomicWriteTemp::NameFor(path), AtomicWriteTemp::NameFor(path));

    std::atomic<bool> failed{false};
    std::atomic<int> finished{0};
    auto writer = [&](const std::vector<uint8_t>& bytes) {
        for (int i = 0; i < 40; ++i)
            if (!Files::WriteAtomic(path, bytes)) failed = true;
        ++finished;
    };
    std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
    int partial = 0;
    while (finished < 2) {
        const std::optional<std::vector<uint8_t>> read = Files::ReadAll(path);
        partial += !read || (*read != a && *read != b);
    }
    first.join();
    second.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(Listing(root_), std::vector<std::string>{"Master.dat"});
}

// The size is checked before reading: a 1 GiB file (sparse: no disk used) is refused at once.
TEST_F(FilesTest, ReadAllUpToRefusesALargerFileWithoutReadingIt) {
    const std::string path = Path("huge.bin");
    std::ofstream(path).close();
    fs::resize_file(path, std::uintmax_t{1} << 30);
    std::string error;
    EXPECT_EQ(Files::ReadAllUpTo(path, 4096, &error), std::nullopt);
    EXPECT_EQ(error, path + " is too large (1073741824 bytes, at most 4096)");

    const std::vector<uint8_t> exact(4096, 7);
    ASSERT_TRUE(Files::WriteAtomic(Path("exact.bin"), exact));
    EXPECT_EQ(Files::ReadAllUpTo(Path("exact.bin"), 4096), exact);
    EXPECT_EQ(Files::ReadAllUpTo(Path("exact.bin"), 4095, &error), std::nullopt);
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
