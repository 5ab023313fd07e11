/*
 * Drives the Create routine of a singleton settings asset on a test engine and checks when the
 * instance appears, that its Load runs once on fields already read, and what a failed load leaves
 * behind. The tests write the probe's JSON to a temporary folder, mount it with a latency in
 * frames, run a frame and then start the routine. The stored instance belongs to the class and
 * outlives a test, so the fixture resets it on both sides.
 */
#include "Quilmar/Table/SingletonSettingsAsset.h"

#include <gtest/gtest.h>
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

class ProbeSettings : public Quilmar::SingletonSettingsAsset<ProbeSettings>, public Quilmar::ILoader {
  public:
    void Serialize(eng::Fields& f) override { f.Field("value", value); }
    void Load() override {
        ++loads;
        loadedValue = value;
    }
    int value = 0;
    int loads = 0;
    // Starts at -1 so that a Load that never ran (-1) differs from one that ran before the fields
    // were read (0).
    int loadedValue = -1;
};

class SingletonSettingsAssetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProbeSettings::ResetInstance();
        eng::RegisterSettings<ProbeSettings>("ProbeSettings");
    }
    void TearDown() override { ProbeSettings::ResetInstance(); }

    // Starts Create on the engine and returns whether the routine is still running.
    eng::RoutineHandle StartCreate() { return h.GetEngine().StartRoutine(ProbeSettings::Create()); }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
};

TEST_F(SingletonSettingsAssetTest, AbsentUntilTheRoutineRunsAndLoadedOnceAfterIt) {
    assets.Add("ProbeSettings", R"({"type": "ProbeSettings", "value": 7})");
    assets.Mount(2);
    h.RunFrames(1);
    // Three frames pass, more than the latency of 2, while the routine is held but not started, so
    // a pending request could only come from creating it.
    eng::Routine unstarted = ProbeSettings::Create();
    h.RunFrames(3);
    EXPECT_EQ(ProbeSettings::Instance(), nullptr);  // creating the routine requests nothing
    EXPECT_FALSE(ProbeSettings::IsCreate());
    EXPECT_EQ(eng::Assets::PendingCount(), 0u);

    eng::RoutineHandle handle = h.GetEngine().StartRoutine(std::move(unstarted));
    EXPECT_FALSE(ProbeSettings::IsCreate());
    ASSERT_TRUE(h.RunUntil([] { return ProbeSettings::IsCreate(); }, 10));
    EXPECT_FALSE(eng::RoutineScheduler::IsRunning(handle));
    ProbeSettings* probe = ProbeSettings::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->loads, 1);
    EXPECT_EQ(probe->loadedValue, 7);  // Load ran on the loaded fields
}

TEST_F(SingletonSettingsAssetTest, AHeldAssetIsStoredAndLoadedInTheFrameOfTheRequest) {
    assets.Add("ProbeSettings", R"({"type": "ProbeSettings", "value": 3})");
    assets.Mount(1);
    h.RunFrames(1);
    // With the asset already held, the routine finishes inside StartRoutine, so IsCreate holds
    // although no frame has run.
    ASSERT_NE(eng::Assets::LoadNow<ProbeSettings>("ProbeSettings"), nullptr);  // now held by the loader
    uint64_t frame = eng::Time::FrameCount();
    eng::RoutineHandle handle = StartCreate();
    EXPECT_TRUE(ProbeSettings::IsCreate());
    EXPECT_EQ(eng::Time::FrameCount(), frame);
    EXPECT_FALSE(eng::RoutineScheduler::IsRunning(handle));
    EXPECT_EQ(ProbeSettings::Instance()->loads, 1);
}

TEST_F(SingletonSettingsAssetTest, PollsOncePerFrameUntilTheLoaderDelivers) {
    assets.Add("ProbeSettings", R"({"type": "ProbeSettings", "value": 1})");
    assets.Mount(3);
    h.RunFrames(1);
    StartCreate();
    int frames = 0;
    // The cap of 10 lets the test fail on the count, instead of hanging, when the asset never
    // arrives.
    while (!ProbeSettings::IsCreate() && frames < 10) {
        h.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // the latency, not one frame more
}

TEST_F(SingletonSettingsAssetTest, AFailedLoadStoresNothingRunsNoLoadAndSaysSo) {
    struct Case {
        const char* name;
        const char* json;  // null: the address is not in the catalog
    };
    const Case cases[] = {
        {"missing address", nullptr},
        {"unknown field", R"({"type": "ProbeSettings", "valeu": 1})"},
        {"not JSON", R"({"type": )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case mounts just that case's JSON, or none for the missing address.
        testing_support::TempAssetFolder local;
        if (c.json) local.Add("ProbeSettings", c.json);
        local.Mount(1);
        h.RunFrames(1);
        // Cleared here so that the error found below comes from this case's routine and not from
        // the case before.
        h.Log().Clear();
        eng::RoutineHandle handle = StartCreate();
        h.RunFrames(3);
        EXPECT_FALSE(eng::RoutineScheduler::IsRunning(handle));
        EXPECT_FALSE(ProbeSettings::IsCreate());
        EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "settings asset 'ProbeSettings' did not load"));
    }
}

}  // namespace
