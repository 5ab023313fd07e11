#pragma once
// One virtual-clock engine per test with the loader mounted on tests/data/assets.
#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "support/Harness.h"

namespace assets_test {

// The last captured line, or "" (for failure messages).
inline std::string LastLogLine(const eng::LogCapture& log) {
    auto lines = log.Lines();
    return lines.empty() ? std::string() : lines.back().text;
}

class AssetsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAssetTestTypes();
        Journal().clear();
        eng::RegisterEngineComponents();
        initialized_ = eng::Assets::Initialize(TestAssetsRoot());
        eng::Assets::SetLatencyFrames(1);
        h.Log().Clear();
    }
    void TearDown() override { Journal().clear(); }

    // Runs frames until `request` is done (fails the test after `maxFrames`).
    template <class R>
    void Finish(const std::shared_ptr<R>& request, int maxFrames = 20) {
        ASSERT_TRUE(h.RunUntil([&] { return request->IsDone(); }, maxFrames)) << "request never completed";
    }

    testing_support::Harness h;
    std::shared_ptr<eng::AssetRequestBase> initialized_;
};

}  // namespace assets_test
