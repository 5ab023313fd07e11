/*
 * Exercises the lock that keeps a data folder to one process at a time, and the clean-up done when
 * the folder is taken. Forked children play the other process, because a second Acquire in the
 * same process gets the existing lock back. Parent and child talk in lines over a channel, which
 * also fixes the order of their steps. A lock lasts until its last shared handle goes or its
 * process ends.
 */
#include "engine/platform/DataFolderLock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AtomicWriteTemp.h"
#include "engine/platform/Files.h"
#include "support/ForkedChild.h"
#include "support/Harness.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing_support::ForkedChild;

constexpr const char* kLockFile = "otter-shop.lock";

// Directory iteration has no defined order, so the names are sorted to make listings comparable.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolderLock, OneProcessSharesItsLockAndReleasesItWithTheLastHandle) {
    testing_support::Harness h;
    std::string why;
    std::shared_ptr<const DataFolderLock> first = DataFolderLock::Acquire(h.DataDir(), kLockFile, &why);
    ASSERT_TRUE(first) << why;
    // However the folder is spelled, it is the same lock.
    EXPECT_EQ(DataFolderLock::Acquire(h.DataDir() + "/./", kLockFile, &why), first);
    // The lock file holds the owner's process id and a newline, the same id that the refusal below
    // quotes.
    EXPECT_EQ(Files::ReadText(h.DataDir() + "/otter-shop.lock"), std::to_string(::getpid()) + "\n");

    // Another process is refused while this one holds it, and told who does.
    auto tryFromAnotherProcess = [&] {
        // Each call forks a new child, which tries once and sends back either "acquired" or the
        // reason for refusal.
        ForkedChild other([&h](ForkedChild::Channel& parent) {
            std::string reason;
            parent.WriteLine(DataFolderLock::Acquire(h.DataDir(), kLockFile, &reason) ? "acquired" : reason);
            return 0;
        });
        return other.ReadLine();
    };
    EXPECT_EQ(tryFromAnotherProcess(), "the data folder " + h.DataDir() +
                                           " is in use by another process (pid " +
                                           std::to_string(::getpid()) + ")");
    // The handle returned by the second Acquire was a temporary that died with its statement, so
    // this drops the last one.
    first.reset();
    EXPECT_EQ(tryFromAnotherProcess(), "acquired");
}

TEST(DataFolderLock, LockEndsWithTheProcessThatHeldIt) {
    testing_support::Harness h;
    ForkedChild holder([&h](ForkedChild::Channel& parent) {
        std::shared_ptr<const DataFolderLock> lock = DataFolderLock::Acquire(h.DataDir(), kLockFile);
        parent.WriteLine(lock ? "holding" : "refused");
        // Waiting here keeps the child alive, and the lock held, while the parent tries to take
        // it.
        parent.ReadLine();
        return 0;  // the child ends with _exit, no destructor runs: the kernel lets go of the lock
    });
    ASSERT_EQ(holder.ReadLine(), "holding");
    std::string why;
    EXPECT_FALSE(DataFolderLock::Acquire(h.DataDir(), kLockFile, &why));
    EXPECT_NE(why.find("in use by another process (pid "), std::string::npos) << why;
    // The child must have ended before the next Acquire, or the lock could still be held.
    holder.Wait();
    EXPECT_TRUE(DataFolderLock::Acquire(h.DataDir(), kLockFile, &why)) << why;
}

TEST(DataFolderLock, FolderThatCannotHoldALockFileSaysWhy) {
    testing_support::Harness h;
    std::string why;
    // Acquire does not create the folder: opening the lock file inside it fails, and the message
    // gives the full path.
    EXPECT_FALSE(DataFolderLock::Acquire(h.DataDir() + "/missing", kLockFile, &why));
    EXPECT_NE(why.find("cannot open the lock file " + h.DataDir() + "/missing/otter-shop.lock"),
              std::string::npos)
        << why;
}

// Leftovers of writers that were killed go when the folder is taken; everything else stays.
TEST(DataFolderLock, TakingTheFolderRemovesTemporariesOfKilledWriters) {
    testing_support::Harness h;
    // A temporary carrying this process's own id may belong to a write still under way, so it has
    // to survive.
    const std::string own = "Master.dat.tmp." + std::to_string(::getpid()) + ".9";
    const std::vector<std::string> leftovers{"Master.dat.tmp", "Master.dat.tmp.999999999.3",
                                             "otter-shop.log.tmp.12.1"};
    // Near misses stay: "notes.tmp.txt" does not end in the temporary suffix, and
    // "Master.dat.tmp.12" has one number after it where a full name has two.
    const std::vector<std::string> kept{"Master.dat", "Master.dat.bad", "notes.tmp.txt", "Master.dat.tmp.12",
                                        own};
    for (const std::string& name : leftovers) std::ofstream(fs::path(h.DataDir()) / name) << "half";
    for (const std::string& name : kept) std::ofstream(fs::path(h.DataDir()) / name) << "keep";
    // The name fits the pattern of a leftover, but it is a folder, and only files are removed.
    fs::create_directory(fs::path(h.DataDir()) / "folder.tmp.1.1");

    std::shared_ptr<const DataFolderLock> lock = DataFolderLock::Acquire(h.DataDir(), kLockFile);
    ASSERT_TRUE(lock);
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp.1.1");
    expected.push_back("otter-shop.lock");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(h.DataDir()), expected);
    // Three matches the number of leftovers, so neither the kept files nor the folder were
    // counted.
    EXPECT_TRUE(h.Log().Contains(LogLevel::Log, "removed 3 temporary file(s)"));
}

}  // namespace
}  // namespace eng
