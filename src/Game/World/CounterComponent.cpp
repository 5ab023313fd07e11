#include "Game/World/CounterComponent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Sales whose money is not credited yet: each one's value is fixed when the service ends, and it is
// credited exactly once, when the floating amount is ready or, when that never comes, once its request
// has failed. Slots are reused, so that a sale allocates nothing once as many have been open at a time
// as the stage gets; a ticket (slot and generation) is what the label's callbacks hold, and a stale one
// does nothing.
class OpenSales {
  public:
    struct Ticket {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    static Ticket Open(eng::BigInteger value) {
        std::vector<Slot>& slots = Slots();
        auto it = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.open; });
        if (it == slots.end()) it = slots.insert(slots.end(), Slot{});
        it->value = std::move(value);
        it->open = true;
        return {static_cast<uint32_t>(it - slots.begin()), it->generation};
    }
    // The slot's value while the sale is open; null once credited.
    static const eng::BigInteger* Value(Ticket t) {
        Slot* slot = Find(t);
        return slot ? &slot->value : nullptr;
    }
    static void Credit(Ticket t) {
        Slot* slot = Find(t);
        if (!slot) return;
        slot->open = false;
        ++slot->generation;
        if (GameRoot* root = GameRoot::GetInstance()) root->UserData().SetReward(1, 1, slot->value, true);
    }

  private:
    struct Slot {
        eng::BigInteger value;
        uint32_t generation = 0;
        bool open = false;
    };
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots;
        return slots;
    }
    static Slot* Find(Ticket t) {
        std::vector<Slot>& slots = Slots();
        if (t.slot >= slots.size()) return nullptr;
        Slot& slot = slots[t.slot];
        return slot.open && slot.generation == t.generation ? &slot : nullptr;
    }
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
    const OpenSales::Ticket sale = OpenSales::Open(consumer->CheckRevenue());
    if (GameRoot* root = GameRoot::GetInstance()) {
        root->EffectSystem().MultiPlay<TextEffectMoney>(
            consumer->GetTransform().Position(),
            [sale](TextEffectMoney* label) {
                label->SetAutoRemove(true, kMoneyLabelSeconds);
                if (const eng::BigInteger* value = OpenSales::Value(sale)) label->SetText(*value);
                OpenSales::Credit(sale);
            },
            nullptr, [sale] { OpenSales::Credit(sale); });
    } else {
        OpenSales::Credit(sale);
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
