#include "Game/World/CounterComponent.h"

#include <algorithm>
#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/TextEffectMoney.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/NaviSystem.h"
#include "Game/World/Consumer.h"
#include "Game/World/CounterCasher.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/core/Int32.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kMoneyLabelSeconds = 1.5f;

bool IsPlayerBody(const eng::Collision& collision) {
    static const int playerLayer = eng::Layers::NameToLayer("Player");
    const eng::SceneObject* other = collision.other.Get();
    return other && other->Layer() == playerLayer;
}

// One sale's money: its value is fixed when the service ends, and it is credited exactly once, when the
// floating amount is ready or, when that never comes, once its request has failed.
class SaleCredit {
  public:
    explicit SaleCredit(eng::BigInteger value) : value_(std::move(value)) {}
    const eng::BigInteger& Value() const { return value_; }
    void Credit() {
        if (credited_) return;
        credited_ = true;
        if (GameRoot* root = GameRoot::GetInstance()) root->UserData().SetReward(1, 1, value_, true);
    }

  private:
    eng::BigInteger value_;
    bool credited_ = false;
};
}  // namespace

void CounterComponent::Init() {
    FacilityComponent::Init();
    CounterConsumerList.clear();
    CasherCounter = ActiveCasher();
}

CounterCasher* CounterComponent::ActiveCasher() const {
    ::InGameStage* stage = InGameStage.Get();
    OtterBase* worker =
        stage ? stage->FindCasher(IStageWorld::CasherType::CounterCasher, FacilityIdx()) : nullptr;
    return dynamic_cast<CounterCasher*>(worker);
}

int32_t CounterComponent::QueueLength() const {
    return static_cast<int32_t>(std::min<size_t>(CounterConsumerList.size(), eng::Int32::kMax));
}

eng::SceneObject* CounterComponent::QueueSpot(int32_t order) const {
    if (ConsumerWaitTr.empty()) return nullptr;
    const size_t last = ConsumerWaitTr.size() - 1;
    const size_t index = order <= 0 ? 0 : std::min(static_cast<size_t>(order), last);
    return ConsumerWaitTr[index].Get();
}

eng::SceneObject* CounterComponent::GetEmptyConsumerTr() const {
    const int32_t order = QueueLength();
    if (static_cast<size_t>(order) >= ConsumerWaitTr.size() && !ConsumerWaitTr.empty())
        eng::Log::Warningf(
            "CounterComponent: {} customers queue at {} spots; the newcomer waits at the last one", order + 1,
            ConsumerWaitTr.size());
    return QueueSpot(order);
}

void CounterComponent::AddConsumer(Consumer* consumer) {
    if (!consumer) return;
    consumer->CurCounterOrder = QueueLength();
    CounterConsumerList.emplace_back(consumer);
}

Consumer* CounterComponent::FindOrderConsumer(int32_t order) const {
    for (const eng::Ref<Consumer>& queued : CounterConsumerList)
        if (Consumer* c = queued.Get(); c && c->CurCounterOrder == order) return c;
    return nullptr;
}

Consumer* CounterComponent::FrontConsumer() const {
    for (const eng::Ref<Consumer>& queued : CounterConsumerList)
        if (Consumer* c = queued.Get(); c && c->CurCounterOrder == 0 && c->IsArrivedCounter) return c;
    return nullptr;
}

void CounterComponent::OnCollisionEnter2D(const eng::Collision& collision) {
    if (ActiveCasher()) {
        IsPlayer = true;
        return;
    }
    if (!IsPlayerBody(collision)) return;
    checkoutdeltime = 0.f;
    IsPlayer = true;
    // Before the first customer has come the marker is still Counter: the player may stand here early.
    if (GameRoot* root = GameRoot::GetInstance();
        root && root->NaviSystem().CurNaviOnType != NaviSystem::NaviType::Counter)
        root->NaviSystem().NextNavi(NaviSystem::NaviType::WaitCalc);
}

void CounterComponent::OnCollisionExit2D(const eng::Collision& collision) {
    if (ActiveCasher()) {
        IsPlayer = true;
        return;
    }
    if (!IsPlayerBody(collision)) return;
    if (OtterBase* player = Player.Get()) player->CoolTimeActive(0.f);
    checkoutdeltime = 0.f;
    IsPlayer = false;
}

void CounterComponent::Update() {
    if (!InGameStage) return;
    if (!CasherCounter) {
        if (CounterCasher* worker = ActiveCasher()) {
            CasherCounter = worker;
            IsPlayer = true;
            // The worker's ring shows the service from now on; the player's would stay where it stopped.
            if (OtterBase* player = Player.Get()) player->CoolTimeActive(0.f);
        }
    }
    if (!IsPlayer || CounterConsumerList.empty()) return;
    Consumer* front = FrontConsumer();
    if (!front) return;
    checkoutdeltime += eng::Time::DeltaTime();
    CounterCasher* worker = CasherCounter.Get();
    if (worker) worker->CalcFish(true);
    OtterBase* server = worker ? static_cast<OtterBase*>(worker) : Player.Get();
    if (server) server->CoolTimeActive(checkoutdeltime / CheckOutConsumerTime);
    if (checkoutdeltime >= CheckOutConsumerTime) Sell(front, server);
}

void CounterComponent::Sell(Consumer* consumer, OtterBase* server) {
    checkoutdeltime = 0.f;
    if (server) server->CoolTimeActive(0.f);
    // Valued now: by the time a freshly loaded amount is ready, the customer may have left with its items.
    auto sale = std::make_shared<SaleCredit>(consumer->CheckRevenue());
    if (GameRoot* root = GameRoot::GetInstance()) {
        root->EffectSystem().MultiPlay<TextEffectMoney>(
            consumer->GetTransform().Position(),
            [sale](TextEffectMoney* label) {
                label->SetAutoRemove(true, kMoneyLabelSeconds);
                label->SetText(sale->Value());
                sale->Credit();
            },
            nullptr, [sale] { sale->Credit(); });
    }
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->PlaySound("counter");
    if (GameRoot* root = GameRoot::GetInstance())
        root->NaviSystem().NextNavi(NaviSystem::NaviType::UpgradeStart);
    consumer->OutCounterConsumer();
    std::erase_if(CounterConsumerList, [consumer](const eng::Ref<Consumer>& queued) {
        return !queued || queued.Get() == consumer;
    });
    if (CounterCasher* worker = CasherCounter.Get(); worker && CounterConsumerList.empty())
        worker->CalcFish(false);
}
