#pragma once
// Headless test harness: a virtual-clock engine with a temporary data folder, a chosen asset latency
// and log capture. Later layers extend it to boot the whole game.
#include <memory>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace testing_support {

class Harness {
  public:
    struct Options {
        int assetLatencyFrames = 1;  // 0 = completes in the same frame where allowed
        double frameSeconds = 1.0 / 60.0;
        bool mountAssets = false;  // initialise the asset catalog of the repository's assets/
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    eng::Engine& GetEngine() { return *engine_; }
    const std::string& DataDir() const { return dataFolder_.Root(); }  // also eng::Files' data folder
    static std::string AssetsDir();                                    // the repository's assets/
    eng::LogCapture& Log() { return log_; }

    void RunFrames(int n);
    void RunFrame(double dt);
    // Runs frames of frameSeconds until at least `seconds` of virtual time passed.
    void RunSeconds(double seconds);
    // Runs frames until pred() holds; false when maxFrames ran out.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }

  private:
    Options options_;
    eng::LogCapture log_;
    TempFolder dataFolder_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testing_support
