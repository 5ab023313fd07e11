#pragma once
// eng::devtools::AdPresenter: draws the advertising SDK's simulated full-screen ads in windowed runs.
// Constructing it installs it as the SDK's presenter; destroying it removes it and closes any ad still
// on screen. The SDK calls the presenter on its own thread: the request is handed to the frame thread
// with eng::MainThread::Post, where an AdOverlay shows it at the start of the next frame. When the user
// closes the overlay (possible once its countdown has run, on real time) the presenter tells the SDK
// with AdsSdk::ClosePresented, and the SDK then reports the reward and the close in its usual order.
//
// Frame-loop thread only (construction, destruction and queries). The SDK must outlive the presenter.
#include <memory>
#include <vector>
#include "engine/core/Ref.h"

namespace eng::ads {
class AdsSdk;
struct ShowRequest;
}  // namespace eng::ads

namespace eng::devtools {

class AdOverlay;

class AdPresenter {
  public:
    explicit AdPresenter(ads::AdsSdk& sdk);
    ~AdPresenter();
    AdPresenter(const AdPresenter&) = delete;
    AdPresenter& operator=(const AdPresenter&) = delete;

    // Ads on screen now (usually 0 or 1), and the newest of them (null when none).
    size_t ShownCount() const;
    AdOverlay* Newest() const;

  private:
    // What the posted requests reach: gone once the presenter is, so a late request is dropped.
    struct Shared {
        ads::AdsSdk* sdk = nullptr;  // not owned; outlives the presenter
        std::vector<Ref<AdOverlay>> overlays;
        void Open(const ads::ShowRequest& request);
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace eng::devtools
