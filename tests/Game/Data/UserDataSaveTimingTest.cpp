// When UserDataSystem writes "Master.dat": the debounced request, the immediate save, and requests made
// before the save was loaded.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <span>
#include <vector>

#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/UserDataSystem.h"
#include "engine/platform/FileSizeSignal.h"
#include "engine/platform/Files.h"
#include "support/ForkedChild.h"
#include "support/Harness.h"

namespace {

// Frames as the game root runs them: the engine ticks, then the owner's per-frame step. Requests listed
// for a frame are made before it. Frame times are exact binary fractions so that the float sums are exact.
struct DebounceCase {
    const char* name;
    double frameSeconds;
    int frames;
    std::set<int> requestBeforeFrame;  // 1-based frame numbers
    std::vector<int> writtenInFrame;
};

const DebounceCase kDebounceCases[] = {
    // 0.125, 0.25, 0.375: the third frame passes 0.3 s, the next one writes.
    {"one request", 0.125, 8, {1}, {4}},
    // Each request restarts the wait: one write, 0.5 s after the last.
    {"burst of three, 0.25 s apart", 0.125, 12, {1, 3, 5}, {8}},
    // 0.3 s exactly is not more than 0.3 s: one more frame passes before the write.
    {"exactly the wait is not enough", 0.3, 5, {1}, {3}},
    {"sixteenth-second frames", 0.0625, 10, {1}, {6}},
    {"two bursts far apart", 0.125, 16, {1, 9}, {4, 12}},
    // Frame time is capped at 0.333 s, so a long hitch counts as 0.333.
    {"long frames are capped", 1.0, 4, {1}, {2}},
    {"no request, no write", 0.125, 8, {}, {}},
};

TEST(UserDataSaveTiming, DebouncedSaveWritesAfterTheQuietTime) {
    for (const DebounceCase& c : kDebounceCases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h;
        UserDataSystem data;
        data.Load();
        const std::string path = data.GetSaveFilePath();
        std::vector<int> written;
        for (int frame = 1; frame <= c.frames; ++frame) {
            if (c.requestBeforeFrame.contains(frame)) data.Save(false);
            h.RunFrame(c.frameSeconds);
            data.Update();
            if (eng::Files::Exists(path)) {
                written.push_back(frame);
                ASSERT_TRUE(eng::Files::Delete(path));
            }
        }
        EXPECT_EQ(written, c.writtenInFrame);
    }
}

TEST(UserDataSaveTiming, ImmediateSaveWritesAtOnceAndKeepsAPendingOne) {
    testing_support::Harness h;
    UserDataSystem data;
    data.Load();
    const std::string path = data.GetSaveFilePath();

    data.Save(true);
    EXPECT_TRUE(eng::Files::Exists(path));
    ASSERT_TRUE(eng::Files::Delete(path));

    data.Save(false);
    h.RunFrame(0.125);
    data.Update();
    data.Save(true);  // going to the background while a save waits
    EXPECT_TRUE(eng::Files::Exists(path));
    ASSERT_TRUE(eng::Files::Delete(path));
    int writes = 0;
    for (int frame = 0; frame < 8; ++frame) {
        h.RunFrame(0.125);
        data.Update();
        if (eng::Files::Exists(path)) {
            ++writes;
            ASSERT_TRUE(eng::Files::Delete(path));
        }
    }
    EXPECT_EQ(writes, 1);  // the waiting save still writes when its wait ends
}

TEST(UserDataSaveTiming, RequestBeforeLoadWaitsForLoadAndNeverOverwritesTheFile) {
    testing_support::Harness h;
    UserDataSystem data;
    const std::string path = data.GetSaveFilePath();
    SavedState stored;
    stored.money = 4321;
    const auto bytes = SaveFileWriter::Write(stored);
    ASSERT_TRUE(eng::Files::WriteAtomic(path, std::span<const uint8_t>(bytes.data(), bytes.size())));

    data.Save(false);
    data.Save(true);  // nothing loaded yet: writing now would replace the player's file
    for (int frame = 0; frame < 8; ++frame) {
        h.RunFrame(0.125);
        data.Update();
    }
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "before the save file was loaded"));
    const auto onDisk = eng::Files::ReadAll(path);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()));

    data.Load();
    EXPECT_EQ(data.CurMode()->GetMoney().Value(), 4321);
    ASSERT_TRUE(eng::Files::Delete(path));
    std::vector<int> written;
    for (int frame = 1; frame <= 8; ++frame) {
        h.RunFrame(0.125);
        data.Update();
        if (eng::Files::Exists(path)) {
            written.push_back(frame);
            ASSERT_TRUE(eng::Files::Delete(path));
        }
    }
    EXPECT_EQ(written, (std::vector<int>{4}));
}

// A write over the process's file-size limit fails (in a forked child: the limit would hold the whole
// test run otherwise). The caller hears of it, the previous file stays, and the next request writes.
TEST(UserDataSaveTiming, FailedWriteIsReportedAndKeepsThePreviousFile) {
    testing_support::Harness h;
    testing_support::ForkedChild child([](testing_support::ForkedChild::Channel& parent) {
        eng::FileSizeSignal::Ignore();
        UserDataSystem data;
        data.Load();
        data.CurMode()->SetMoney(10);
        if (data.Save(true).outcome != SaveResult::Outcome::Written) return 1;
        const auto before = eng::Files::ReadAll(data.GetSaveFilePath());

        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit unlimited = limit;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        data.CurMode()->SetMoney(20);
        const SaveResult failed = data.Save(true);
        parent.WriteLine(failed.outcome == SaveResult::Outcome::Failed ? "failed" : "not failed");
        parent.WriteLine(eng::Files::ReadAll(data.GetSaveFilePath()) == before ? "previous file kept"
                                                                               : "file changed");

        setrlimit(RLIMIT_FSIZE, &unlimited);
        // Not retried by itself; the next request writes.
        parent.WriteLine(data.Save(true).outcome == SaveResult::Outcome::Written ? "written" : "not written");
        return 0;
    });
    EXPECT_EQ(child.ReadLine(), "failed");
    EXPECT_EQ(child.ReadLine(), "previous file kept");
    EXPECT_EQ(child.ReadLine(), "written");
    EXPECT_EQ(child.Wait().exitCode, 0);
    UserDataSystem reread;
    reread.Load();
    EXPECT_EQ(reread.CurMode()->GetMoney().Value(), 20);
}

}  // namespace
