#include "engine/devtools/AdPresenter.h"

#include <string>
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/devtools/AdOverlay.h"
#include "engine/platform/ads/AdsSdk.h"

namespace eng::devtools {

AdPresenter::AdPresenter(ads::AdsSdk& sdk) : shared_(std::make_shared<Shared>()) {
    shared_->sdk = &sdk;
    // SDK thread: only hands the request on. The weak share lets a request posted just before the
    // presenter went away find nothing rather than a dead presenter.
    sdk.SetPresenter([weak = std::weak_ptr<Shared>(shared_)](const ads::ShowRequest& request) {
        MainThread::Post([weak, request] {
            if (std::shared_ptr<Shared> shared = weak.lock()) shared->Open(request);
        });
    });
}

AdPresenter::~AdPresenter() {
    shared_->sdk->SetPresenter({});
    // An ad left on screen would keep its SDK slot presenting for ever: close it as the user would.
    std::vector<Ref<AdOverlay>> open;
    open.swap(shared_->overlays);
    for (Ref<AdOverlay>& overlay : open)
        if (overlay.IsAlive()) overlay->ForceClose();
}

void AdPresenter::Shared::Open(const ads::ShowRequest& request) {
    std::erase_if(overlays, [](const Ref<AdOverlay>& o) { return !o.IsAlive(); });
    SceneObject* object = SceneObject::Create("SimulatedAd");
    object->DontDestroyOnLoad();  // a stage change under the ad must not strand the SDK
    auto* overlay = object->AddComponent<AdOverlay>();
    ads::AdsSdk* target = sdk;
    overlay->Open(request, [target](const std::string& unitId) { target->ClosePresented(unitId); });
    overlays.push_back(overlay);
    Log::Infof("ads: showing the simulated ad of '{}'", request.unitId);
}

size_t AdPresenter::ShownCount() const {
    size_t n = 0;
    for (const Ref<AdOverlay>& o : shared_->overlays) n += o.IsAlive() ? 1 : 0;
    return n;
}

AdOverlay* AdPresenter::Newest() const {
    for (auto it = shared_->overlays.rbegin(); it != shared_->overlays.rend(); ++it)
        if (it->IsAlive()) return it->Get();
    return nullptr;
}

}  // namespace eng::devtools
