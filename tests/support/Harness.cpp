#include "support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace testing_support {

namespace {
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "otter-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(options) {
    dataDir_ = MakeTempDir();
    eng::Log::SetStderr(false);
    eng::Files::SetDataDir(dataDir_);
    engine_ = std::make_unique<eng::Engine>(eng::Engine::Options{true, false});
    eng::Time::SetTimeScale(1.f);
    if (options_.mountAssets) {
        eng::RegisterEngineComponents();
        eng::Assets::Initialize(AssetsDir());
        eng::Assets::SetLatencyFrames(options_.assetLatencyFrames);
    }
}

std::string Harness::AssetsDir() {
    return std::string(OTTER_SOURCE_DIR) + "/assets";
}

Harness::~Harness() {
    engine_.reset();
    eng::Files::SetDataDir("");
    eng::Log::SetStderr(true);
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void Harness::RunFrame(double dt) {
    engine_->Tick(dt);
}

void Harness::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(options_.frameSeconds);
}

void Harness::RunSeconds(double seconds) {
    double end = eng::Time::UnscaledTimeSinceStart() + seconds - 1e-9;
    while (eng::Time::UnscaledTimeSinceStart() < end) engine_->Tick(options_.frameSeconds);
}

}  // namespace testing_support
