#pragma once
// Settings assets being made in steps (SettingsAsset::MakeStep), oldest first: the loader runs a budget
// of steps per frame across them, so that a big atlas is spread over the frames of a loading cover
// rather than stalling one. Frame-loop thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsAsset;

class SteppedLoads {
  public:
    using Done = std::function<void(const std::string& address, std::shared_ptr<SettingsAsset> asset)>;

    bool IsMaking(std::string_view address) const;
    bool IsEmpty() const { return making_.empty(); }
    // Queues the steps of `asset` (read, not yet made) under `address`.
    void Start(std::string address, std::shared_ptr<SettingsAsset> asset);
    // Runs up to `steps` steps, oldest asset first; each asset completed goes to `done`, in order. A step
    // that takes a frame (SettingsAsset::NextStepTakesAFrame) runs alone.
    void Run(int steps, const Done& done);
    // The rest of `address`'s steps at once; null when it is not being made.
    std::shared_ptr<SettingsAsset> FinishNow(std::string_view address);
    void Forget(std::string_view address);
    void Clear() { making_.clear(); }

  private:
    struct Making {
        std::string address;
        std::shared_ptr<SettingsAsset> asset;
    };
    std::vector<Making> making_;
};

}  // namespace eng
