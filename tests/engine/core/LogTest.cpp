/*
 * Checks the shared log: which lines reach captures, sinks, the log file and stderr, with what
 * prefix, and what is reported when the file cannot be used. The tests log through static calls
 * and read the result back from a LogCapture, from the file or from captured stderr. Since sinks,
 * file and stderr switch belong to the whole process, the fixture turns stderr lines off before
 * each test and puts the defaults back afterwards.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "support/TempFolder.h"

namespace eng {
namespace {

// Keeps test output clean and restores the default afterwards.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override {
        Log::SetStderr(true);
        // An empty path closes the current file, so a test that stops early does not leave its
        // file open for the next one.
        Log::OpenFile("");
    }
};

TEST_F(LogTest, CaptureRecordsLevelAndTextAndStopsWhenDestroyed) {
    {
        LogCapture capture;
        Log::Info("hello");
        Log::Warningf("{} apples", 3);
        Log::Error("broken: 한국어 日本語");
        // The fatal form of the check, because the lines below index into the vector.
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Lines()[1].text, "3 apples");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "한국어"));
        // Level and text must match together: "3 apples" was logged, but as a warning.
        EXPECT_FALSE(capture.Contains(LogLevel::Log, "apples"));
        EXPECT_EQ(capture.Count(LogLevel::Log), 1);
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Lines().size(), 1u);
}

TEST_F(LogTest, LinesFromManyThreadsArriveWholeAndOnce) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 300;
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop changes t while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) Log::Infof("thread {} line {} end", t, i);
        });
    }
    // The captured lines are read only after all writers have finished.
    for (auto& thread : threads) thread.join();

    std::set<std::string> seen;
    for (const auto& line : capture.Lines()) seen.insert(line.text);
    ASSERT_EQ(capture.Lines().size(), static_cast<size_t>(kThreads * kLinesEach));
    // The set drops duplicates. With 8 * 300 = 2400 in both counts, no line was lost and none
    // arrived twice; the loops below then show that no two were mixed together.
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kLinesEach));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLinesEach; ++i) {
            EXPECT_TRUE(seen.count("thread " + std::to_string(t) + " line " + std::to_string(i) + " end"));
        }
    }
}

TEST_F(LogTest, FileAppendsPrefixedLinesAndClosesOnEmptyPath) {
    testing_support::TempFolder folder;
    // Existing content that must survive, to prove that opening the file appends to it.
    folder.Write("otter.log", "earlier run\n");
    const std::string path = folder.Path("otter.log");
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    // Closing counts as success, so the call returns true. The file is closed before it is read
    // back.
    ASSERT_TRUE(Log::OpenFile(""));
    Log::Info("not in the file");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "earlier run\n[log] one\n[warning] two\n[error] three\n");

    EXPECT_FALSE(Log::OpenFile(folder.Path("no_such_dir/x.txt")));
}

// Without its file the log still runs, on stderr alone; whoever starts the game must learn that once,
// even with stderr lines switched off, and not again with every line.
TEST_F(LogTest, LogFileThatCannotBeOpenedOrWrittenIsSaidOnceOnStderr) {
    struct Case {
        const char* name;
        std::string path;
        bool opens;
        const char* said;
    };
    // The two cases fail at different moments. A missing folder fails in OpenFile itself, while
    // /dev/full on Linux opens normally and refuses the data when it is written, so there OpenFile
    // returns true.
    const Case cases[] = {
        {"missing folder", "/no_such_dir_otter/otter-shop.log", false,
         "[error] cannot open the log file /no_such_dir_otter/otter-shop.log (No such file or directory); "
         "lines "
         "go to stderr only\n"},
        {"full disk", "/dev/full", true,
         "[error] the log file /dev/full can no longer be written (No space left on device); lines go to "
         "stderr "
         "only\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing has to begin before OpenFile, because the missing folder is reported from
        // inside that call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Log::OpenFile(c.path), c.opens);
        Log::Info("one");
        Log::Error("two");
        // The fixture has switched stderr lines off, so "one" and "two" must be absent and the
        // notice must stand alone, once.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        ASSERT_TRUE(Log::OpenFile(""));
    }
}

TEST_F(LogTest, StderrGetsPrefixedLinesOnlyWhenEnabled) {
    // Undoes the fixture's setting for this test.
    Log::SetStderr(true);
    ::testing::internal::CaptureStderr();
    Log::Warning("watch out");
    Log::SetStderr(false);
    Log::Warning("silent");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[warning] watch out\n");
}

TEST_F(LogTest, SinkThatLogsDoesNotDeadlockAndRemovedSinkStopsReceiving) {
    int calls = 0;
    int id = Log::AddSink([&calls](LogLevel, std::string_view) {
        ++calls;
        // The sink is already running on this thread, so passing this line on to it would call it
        // again without end.
        Log::Info("from inside a sink");  // dropped, not a deadlock
    });
    LogCapture capture;
    Log::Info("outer");
    Log::RemoveSink(id);
    Log::Info("after removal");
    // One call for "outer": neither the line logged inside the sink nor the one after removal
    // reached it.
    EXPECT_EQ(calls, 1);
    // The two lines are "outer" and "after removal"; the line from inside the sink is missing from
    // the capture as well.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "outer");
}

}  // namespace
}  // namespace eng
