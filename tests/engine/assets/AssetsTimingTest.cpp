// When requests complete: the configured latency in frames, latency 0 inside the same frame when asked
// during Update, held settings at once, Initialize always on a later frame.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using assets_test::Tuning;
using eng::Assets;
using eng::SceneObject;

class AssetsTiming : public assets_test::AssetsFixture {
  protected:
    // Frames run until `request` is done; 0 when it was done before any frame ran.
    template <class R>
    int FramesUntilDone(const std::shared_ptr<R>& request) {
        int frames = 0;
        // The cap turns a request that never completes into a wrong count of 50, so the test fails
        // instead of hanging.
        while (!request->IsDone() && frames < 50) {
            h.RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

// Latency 0 and 1 both need one frame here, because a request made between frames has no running
// frame to finish in and must wait for the next. From there on the counts equal the latency: 2
// takes 2 and 5 takes 5.
struct LatencyCase {
    int latency;
    int frames;  // frames run after a request made between frames, until it is done
};
constexpr LatencyCase kLatencies[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}};

TEST_F(AssetsTiming, SettingsLoadsCompleteAfterTheLatency) {
    for (const LatencyCase& c : kLatencies) {
        SCOPED_TRACE(c.latency);
        // The previous pass left this asset held, and a held asset is done at once whatever the
        // latency, so it is released before each measurement.
        Assets::Release("Settings/Tuning");
        Assets::SetLatencyFrames(c.latency);
        auto request = Assets::Load<Tuning>("Settings/Tuning");
        EXPECT_FALSE(request->IsDone()) << "an asset not held is never done inside the call";
        EXPECT_EQ(FramesUntilDone(request), c.frames);
        ASSERT_NE(request->Result(), nullptr);
        EXPECT_FLOAT_EQ(request->Result()->speed, 2.5f);
    }
}

// Unlike settings, a template needs no release between passes: every Instantiate builds a new tree
// and waits for the latency again.
TEST_F(AssetsTiming, InstantiationsCompleteAfterTheLatency) {
    for (const LatencyCase& c : kLatencies) {
        SCOPED_TRACE(c.latency);
        Assets::SetLatencyFrames(c.latency);
        auto request = Assets::Instantiate("Prefabs/Placed");
        EXPECT_FALSE(request->IsDone());
        EXPECT_EQ(FramesUntilDone(request), c.frames);
        EXPECT_NE(request->Result(), nullptr);
    }
}

TEST_F(AssetsTiming, HeldSettingsAreDoneInsideTheCall) {
    auto first = Assets::Load<Tuning>("Settings/Tuning");
    Finish(first);
    ASSERT_NE(first->Result(), nullptr);

    // A latency of 5 makes the check meaningful, since a request that waited at all could not be
    // done when the call returns.
    Assets::SetLatencyFrames(5);
    Tuning* seen = nullptr;
    auto again = Assets::Load<Tuning>("Settings/Tuning", [&](Tuning* t) { seen = t; });
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result(), first->Result()) << "held by address: the same object";
    EXPECT_EQ(seen, first->Result()) << "the callback ran inside the call";

    // Release ends only the hold by address. The next load takes the full 5 frames, while first
    // still owns the object it was given.
    Assets::Release("Settings/Tuning");
    auto reloaded = Assets::Load<Tuning>("Settings/Tuning");
    EXPECT_FALSE(reloaded->IsDone()) << "released: loaded afresh";
    EXPECT_EQ(FramesUntilDone(reloaded), 5);
    EXPECT_NE(reloaded->Result(), nullptr);
    EXPECT_NE(first->Result(), nullptr) << "an earlier request keeps its result alive";
}

TEST_F(AssetsTiming, InitializeIsDoneOnALaterFrameEvenWithLatencyZero) {
    Assets::SetLatencyFrames(0);
    // The fixture has already initialized the loader, so this also covers initializing a second
    // time.
    auto init = Assets::Initialize(assets_test::TestAssetsRoot());
    EXPECT_FALSE(init->IsDone());
    EXPECT_EQ(FramesUntilDone(init), 1);
    EXPECT_TRUE(init->Succeeded());

    auto bad = Assets::Initialize(h.DataDir() + "/no-assets-here");
    // Checked before any frame runs: the error is logged inside the call, although the request
    // itself is done only a frame later. The count of one also shows that the good Initialize
    // above logged no error.
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(h.Log().Contains(eng::LogLevel::Error, "catalog.json: cannot read file"));
    EXPECT_EQ(FramesUntilDone(bad), 1);
    EXPECT_FALSE(bad->Succeeded());
    // The failed call undoes the earlier success, so the loader does not go on with the previous
    // catalog.
    EXPECT_FALSE(Assets::IsInitialized());
}

// Asks for a worker during its first Update and notes, in LateUpdate, whether it already arrived.
class Spawner : public eng::Component {
  public:
    uint64_t requestFrame = 0;
    uint64_t callbackFrame = 0;
    bool doneByLateUpdate = false;
    // True when the callback found the new tree awake but not yet started.
    bool awakeAtCallback = false;
    std::shared_ptr<eng::InstantiateRequest> request;

  protected:
    void Update() override {
        // The stored request doubles as the "already asked" flag, so later frames neither ask
        // again nor overwrite requestFrame.
        if (request) return;
        requestFrame = eng::Time::FrameCount();
        // The callback may run after this component is gone, so it holds a Ref that it tests
        // first, not a bare this.
        request = Assets::Instantiate(
            "Prefabs/Worker", nullptr, true, [self = eng::Ref<Spawner>(this)](SceneObject*) {
                if (!self) return;
                self->callbackFrame = eng::Time::FrameCount();
                self->awakeAtCallback =
                    assets_test::JournalHas("Awake:Hand") && !assets_test::JournalHas("Start:Worker");
            });
    }
    void LateUpdate() override {
        // Looks only in the frame of the request. Without that condition a later LateUpdate would
        // find the request done and set the flag for any latency.
        if (request && eng::Time::FrameCount() == requestFrame) doneByLateUpdate = request->IsDone();
    }
};

// The first frame asks and completes; the second is there so that Start can run on the new worker.
TEST_F(AssetsTiming, LatencyZeroDuringUpdateCompletesInTheSameFrame) {
    Assets::SetLatencyFrames(0);
    Spawner* spawner = SceneObject::Create("Spawner")->AddComponent<Spawner>();
    h.RunFrames(2);
    ASSERT_NE(spawner->request, nullptr);
    EXPECT_TRUE(spawner->doneByLateUpdate);
    EXPECT_EQ(spawner->callbackFrame, spawner->requestFrame);
    EXPECT_TRUE(spawner->awakeAtCallback);
    EXPECT_TRUE(assets_test::JournalHas("Start:Worker")) << "Start follows on the next frame";
}

// Relies on the latency of 1 set by the fixture. The request must still be open in LateUpdate of
// its own frame, and its callback must see a frame count exactly one higher.
TEST_F(AssetsTiming, LatencyOneDuringUpdateCompletesAtTheNextFrame) {
    Spawner* spawner = SceneObject::Create("Spawner")->AddComponent<Spawner>();
    h.RunFrames(3);
    ASSERT_NE(spawner->request, nullptr);
    EXPECT_FALSE(spawner->doneByLateUpdate);
    EXPECT_EQ(spawner->callbackFrame, spawner->requestFrame + 1);
    EXPECT_TRUE(spawner->awakeAtCallback);
}

}  // namespace
