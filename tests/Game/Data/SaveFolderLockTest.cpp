// Two games on one data folder: the second is refused the folder, never writes, and the first's file
// stays whole however the two interleave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/UserDataSystem.h"
#include "engine/platform/Files.h"
#include "support/ForkedChild.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ForkedChild;

constexpr int kSavesEach = 30;

TEST(SaveFolderLock, SecondGameOnTheFolderSavesNothing) {
    testing_support::Harness h;
    // The first game: it takes the folder, saves, then saves again and again while the second one runs.
    ForkedChild first([](ForkedChild::Channel& parent) {
        UserDataSystem data;
        data.Load();
        data.SetReward(1, 1, 100, false);
        if (data.Save(true).outcome != SaveResult::Outcome::Written) return 1;
        parent.WriteLine("saved");
        parent.ReadLine();
        for (int i = 0; i < kSavesEach; ++i) {
            data.SetReward(1, 1, 1, false);
            if (data.Save(true).outcome != SaveResult::Outcome::Written) return 2;
        }
        return 0;
    });
    ASSERT_EQ(first.ReadLine(), "saved");

    UserDataSystem second;
    second.Load();
    EXPECT_EQ(second.CurMode()->GetMoney().Value(), 100) << "it still reads the first one's save";
    EXPECT_FALSE(second.SavingWorks.Value());
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "is in use by another process (pid "));

    first.WriteLine("go");
    int refused = 0;
    for (int i = 0; i < kSavesEach; ++i) {
        second.SetReward(1, 1, 1000, false);
        const SaveResult result = second.Save(true);
        refused += result.outcome == SaveResult::Outcome::FolderInUse &&
                   result.error.find("in use") != std::string::npos;
    }
    EXPECT_EQ(refused, kSavesEach);
    const ForkedChild::End end = first.Wait();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);

    // The first one's last save, whole; nothing of the second one, no temporary left.
    const std::optional<SavedState> saved =
        SaveFileReader::Read(eng::Files::ReadAll(second.GetSaveFilePath()).value_or(std::vector<uint8_t>{}));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 100 + kSavesEach);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(h.DataDir()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Master.dat", "otter-shop.lock"}));
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1) << "the refused saves are not logged one by one";
}

}  // namespace
