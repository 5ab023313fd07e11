// Saves that cannot be written: the outcome reaches the caller, the player is told once when saving stops
// and once when it works again, and a file-size limit fails the write instead of killing the game. The
// limits are set in forked children (setrlimit would hold the whole test process otherwise).
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/UserDataSystem.h"
#include "engine/platform/FileSizeSignal.h"
#include "engine/platform/Files.h"
#include "support/ForkedChild.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ForkedChild;
using Bytes = std::vector<uint8_t>;

// Far below any save: every write of the game's file crosses it.
constexpr rlim_t kTinyFileLimit = 64;

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

const char* OutcomeName(SaveResult::Outcome outcome) {
    switch (outcome) {
        case SaveResult::Outcome::Written:
            return "Written";
        case SaveResult::Outcome::Scheduled:
            return "Scheduled";
        case SaveResult::Outcome::NotLoaded:
            return "NotLoaded";
        case SaveResult::Outcome::FolderInUse:
            return "FolderInUse";
        case SaveResult::Outcome::Failed:
            return "Failed";
    }
    return "?";
}

std::vector<std::string> LinesUntilEnd(ForkedChild& child) {
    std::vector<std::string> lines;
    for (std::string line = child.ReadLine(); !line.empty(); line = child.ReadLine()) lines.push_back(line);
    return lines;
}

int CountLines(const eng::LogCapture& log, eng::LogLevel level, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.level == level && line.text.find(fragment) != std::string::npos;
    return n;
}

std::vector<std::string> TemporaryFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// A disk that fills up and frees again, as a file-size limit: 50 saves fail, the caller learns each time,
// the player and the log once; then one works and both hear so once.
TEST(SaveFailure, FullDiskIsReportedToTheCallerAndToThePlayerOnce) {
    testing_support::Harness h;
    ForkedChild child([&h](ForkedChild::Channel& parent) {
        eng::FileSizeSignal::Ignore();
        UserDataSystem data;
        data.Load();
        std::vector<std::string> changes;
        const auto subscription = data.SavingWorks.Subscribe(
            [&](bool works) { changes.push_back(works ? "works" : "stopped"); }, true);

        LimitFileSize(kTinyFileLimit);
        int failed = 0, namingTheCause = 0;
        for (int i = 0; i < 50; ++i) {
            data.SetReward(1, 1, 1, false);
            const SaveResult result = data.Save(true);
            failed += result.outcome == SaveResult::Outcome::Failed;
            namingTheCause += result.error.find("File too large") != std::string::npos;
        }
        parent.WriteLine(fmt::format("{} of 50 failed, {} saying why", failed, namingTheCause));
        parent.WriteLine(fmt::format("player told: {}", fmt::join(changes, ", ")));
        parent.WriteLine(fmt::format("errors logged: {}", CountLines(h.Log(), eng::LogLevel::Error,
                                                                     "Progress can no longer be saved to " +
                                                                         eng::Files::DataDir() + ": ")));

        LiftFileSizeLimit();
        parent.WriteLine(fmt::format("then: {}", OutcomeName(data.Save(true).outcome)));
        parent.WriteLine(fmt::format("player told: {}", fmt::join(changes, ", ")));
        parent.WriteLine(fmt::format("recoveries logged: {}",
                                     CountLines(h.Log(), eng::LogLevel::Log,
                                                "Progress is saved to " + eng::Files::DataDir() + " again")));
        parent.WriteLine(fmt::format("errors logged: {}", h.Log().Count(eng::LogLevel::Error)));
        return 0;
    });
    const std::vector<std::string> expected{
        "50 of 50 failed, 50 saying why", "player told: stopped", "errors logged: 1", "then: Written",
        "player told: stopped, works",    "recoveries logged: 1", "errors logged: 1",
    };
    EXPECT_EQ(LinesUntilEnd(child), expected);
    const ForkedChild::End end = child.Wait();
    EXPECT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 0);

    // What the last, successful save wrote: the 50 credits made while nothing could be saved.
    const std::optional<Bytes> file = eng::Files::ReadAll(eng::Files::PathInData("Master.dat"));
    ASSERT_TRUE(file);
    const std::optional<SavedState> saved = SaveFileReader::Read(*file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 50);
    EXPECT_EQ(TemporaryFiles(h.DataDir()), std::vector<std::string>{})
        << "failed writes leave no temporary file";
}

// Over the limit the kernel sends SIGXFSZ, which ends a process by default: ignored, the write fails with
// EFBIG and the game lives on to report it. The first case shows that the limit is really crossed.
TEST(SaveFailure, FileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    struct SignalCase {
        bool ignoreSignal;
        bool survives;
    };
    for (const SignalCase c : {SignalCase{false, false}, SignalCase{true, true}}) {
        SCOPED_TRACE(c.ignoreSignal ? "SIGXFSZ ignored" : "SIGXFSZ default");
        testing_support::Harness h;
        ForkedChild child([&c](ForkedChild::Channel& parent) {
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            if (c.ignoreSignal) eng::FileSizeSignal::Ignore();
            UserDataSystem data;
            data.Load();
            LimitFileSize(kTinyFileLimit);
            const SaveResult result = data.Save(true);
            parent.WriteLine(fmt::format("{}: {}", OutcomeName(result.outcome), result.error));
            return 0;
        });
        const std::string report = child.ReadLine();
        const ForkedChild::End end = child.Wait();
        if (c.survives) {
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.exitCode, 0);
            EXPECT_TRUE(report.starts_with("Failed: cannot write ")) << report;
            EXPECT_NE(report.find("File too large"), std::string::npos) << report;
        } else {
            EXPECT_FALSE(end.exited);
            EXPECT_EQ(end.signal, SIGXFSZ);
            EXPECT_EQ(report, "");
        }
        EXPECT_FALSE(eng::Files::Exists(eng::Files::PathInData("Master.dat")));
    }
}

// The backup is deleted only once "Master.dat" holds its state: when that first write fails, the backup
// stays, and the next start applies it again.
TEST(SaveFailure, BackupStaysUntilItsStateIsWritten) {
    testing_support::Harness h;
    SavedState older;
    older.money = 777;
    const flatbuffers::DetachedBuffer olderBytes = SaveFileWriter::Write(older);
    const std::string mainPath = eng::Files::PathInData("Master.dat");
    const std::string backupPath = mainPath + ".backup";
    ASSERT_TRUE(eng::Files::WriteAtomic(mainPath, {olderBytes.data(), olderBytes.size()}));
    const std::optional<Bytes> backup =
        eng::Files::ReadAll((fs::path(OTTER_TEST_DATA_DIR) / "save" / "small.dat").string());
    ASSERT_TRUE(backup);
    ASSERT_TRUE(eng::Files::WriteAtomic(backupPath, *backup));

    ForkedChild stopsAfterLoading([&](ForkedChild::Channel& parent) {
        eng::FileSizeSignal::Ignore();
        LimitFileSize(kTinyFileLimit);
        UserDataSystem data;
        data.Load();
        parent.WriteLine(fmt::format("money {}, saving works: {}, backup kept: {}",
                                     data.CurMode()->GetMoney().Value().ToString(), data.SavingWorks.Value(),
                                     eng::Files::Exists(backupPath)));
        return 0;
    });
    EXPECT_EQ(stopsAfterLoading.ReadLine(), "money 1234, saving works: false, backup kept: true");
    EXPECT_EQ(stopsAfterLoading.Wait().exitCode, 0);
    EXPECT_EQ(eng::Files::ReadAll(mainPath), Bytes(olderBytes.data(), olderBytes.data() + olderBytes.size()));

    UserDataSystem data;
    data.Load();
    EXPECT_EQ(data.CurMode()->GetMoney().Value(), 1234);
    EXPECT_FALSE(eng::Files::Exists(backupPath));
    EXPECT_EQ(SaveFileReader::Read(eng::Files::ReadAll(mainPath).value_or(Bytes{})),
              SaveFileReader::Read(*backup));
}

}  // namespace
