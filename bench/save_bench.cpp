// The save file of a player five stages in: 60 facility records, 55 one-time upgrades, 28 food
// levels, a few counters and tutorial keys. Measures building and parsing the buffer alone, and the
// owner's whole save (build + crash-safe replace, fsync included) and load (read, verify, copy into
// the live records). Needs the `game` library (link it for this program).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Data/Save/SaveFileReader.h"
#include "Game/Data/Save/SaveFileWriter.h"
#include "Game/Data/UserDataSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

constexpr int kStages = 5;
constexpr int kFacilitiesPerStage = 12;
constexpr int kUpgradesPerStage = 11;
constexpr int kFoodKinds = 28;

// Builds the same state on every call. Facility ids are stage * 100 + i, so stage 1 has 100 to 111
// and stage 5 has 500 to 511, with no id shared between stages.
SavedState FiveStageState() {
    SavedState s;
    // 37 * 10^18 is more than 64 bits can hold, so the money takes a true big-integer value
    // through the save.
    s.money = eng::BigInteger::Pow(10, 18) * 37;
    s.cash = 420;
    s.lastLoginTicks = 639'000'000'000'000'000;
    s.stageIdx = kStages;
    s.facilityOpenOrder = 9;
    for (int stage = 1; stage <= kStages; ++stage) {
        for (int i = 0; i < kFacilitiesPerStage; ++i)
            s.facilities.push_back({stage * 100 + i, eng::BigInteger(1000) * (i + 1), i % 3 != 0, i});
        for (int i = 1; i <= kUpgradesPerStage; ++i) s.upgrades.push_back({i, i, stage, stage < kStages});
        s.counters.push_back({"StartStage_" + std::to_string(stage), 1});
    }
    s.counters.push_back({"Init", 1});
    s.counters.push_back({"Navi_Start", 1});
    // Levels run from 1 to 10 and wrap: fish 9 gets level 10, fish 10 gets level 1.
    for (int fish = 1; fish <= kFoodKinds; ++fish) s.foodLevels.push_back({fish, fish % 10 + 1});
    s.boostTime = 300;
    s.tutorial = {"1", "2", "3", "4", "5"};
    return s;
}

// Copies the bytes out because the detached buffer frees its memory when this returns.
std::vector<uint8_t> Bytes(const SavedState& state) {
    const flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
    return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

// A private data folder for the owner's file steps, removed at exit.
struct DataDir {
    std::string path;
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "otter-save-bench-XXXXXX").string();
        // mkdtemp writes the final folder name over the X's in place, so pattern holds the real
        // path once it succeeds; on failure path stays empty.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
        eng::Files::SetDataDir(path);
        eng::Log::SetStderr(false);
    }
    ~DataDir() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(path, ec);
    }
};

void BM_BuildBuffer(benchmark::State& st) {
    const SavedState state = FiveStageState();
    size_t bytes = 0;
    for (auto _ : st) {
        // The buffer is also freed inside the loop, so its release is part of the measured time.
        flatbuffers::DetachedBuffer buffer = SaveFileWriter::Write(state);
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    st.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildBuffer);

void BM_ParseBuffer(benchmark::State& st) {
    const std::vector<uint8_t> bytes = Bytes(FiveStageState());
    for (auto _ : st) {
        std::optional<SavedState> state = SaveFileReader::Read(bytes);
        if (!state) st.SkipWithError("the buffer did not read back");
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_ParseBuffer);

void BM_OwnerSaveToDisk(benchmark::State& st) {
    // Comes first because it sets the folder that PathInData resolves against, and being declared
    // first it is removed last, after data is gone.
    DataDir dir;
    const std::vector<uint8_t> bytes = Bytes(FiveStageState());
    eng::Files::WriteAtomic(eng::Files::PathInData(UserDataSystem::dataFileName), bytes);
    UserDataSystem data;
    // Loads the file just written, so that the timed saves start from the five-stage state rather
    // than from a new owner's.
    data.Load();
    for (auto _ : st) data.Save(true);
}
BENCHMARK(BM_OwnerSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_OwnerLoadFromDisk(benchmark::State& st) {
    DataDir dir;
    eng::Files::WriteAtomic(eng::Files::PathInData(UserDataSystem::dataFileName), Bytes(FiveStageState()));
    for (auto _ : st) {
        // A new owner for each iteration keeps one load from finding the records of the one
        // before; its construction and destruction are timed as well.
        UserDataSystem data;
        data.Load();
        // Expects 5 * 12 = 60 facility records, so a load that yields any other number is reported
        // instead of being timed as a good one.
        if (data.CurMode()->GetStageData().StageFacilityDataList.size() != kStages * kFacilitiesPerStage)
            st.SkipWithError("the file did not load");
    }
}
BENCHMARK(BM_OwnerLoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
