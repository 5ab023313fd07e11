#pragma once
// GameNotificationSystem: the red dots and the HUD notices, owned by the game root.
//
// Red dots: one entry per NotificationCategory, whose observable `on` says whether a one-time upgrade can
// be bought, the stage can be cleared, or a food level-up can be bought. Create (start-up, after the save
// is read) makes the entries and subscribes the rules to the current data set's money and to the bought
// flags of the upgrade records unbought at that moment; every rule runs again one second later. The
// screens' red-dot components (GameNotificationRegister and its kinds) follow the entries. Rules run
// inside the change notifications, so a dot changes in the same call that changes the money.
//
// Notices live in the current data set's NoticeCollections (not saved), each pointing at its world
// object through an eng::Ref: a notice whose object has been destroyed (its stage is gone) reads a null
// target, so the HUD never points at a dead object.
//
// Sections: red-dot types · set-up · red dots (GameNotificationSystemRedDots.cpp) · notices
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Game/UI/HUD/NoticeComponent.h"
#include "engine/assets/Fields.h"
#include "engine/rx/Bag.h"
#include "engine/rx/Dictionary.h"
#include "engine/rx/Property.h"

class FacilitySystem;
class IUserDataMode;
namespace eng {
class SceneObject;
}
namespace Quilmar {
class FacilityUpgrade;
class FishInfo;
class StageInfo;
class UpgradeInfo;
}  // namespace Quilmar

class GameNotificationSystem {
  public:
    // ---- red-dot types ----
    enum class NotificationType : int32_t {
        Once = 0,  // every entry
        Passive = 1,
    };
    enum class NotificationCategory : int32_t {
        UpgradePopup = 0,    // an unbought one-time stage upgrade is affordable
        StageClear = 1,      // the stage can be left for the next one
        UpgradeProduct = 2,  // a food level-up is affordable
    };
    static constexpr std::array<eng::EnumName<NotificationCategory>, 3> NotificationCategoryNames{{
        {"UpgradePopup", NotificationCategory::UpgradePopup},
        {"StageClear", NotificationCategory::StageClear},
        {"UpgradeProduct", NotificationCategory::UpgradeProduct},
    }};

    // One red-dot entry.
    class NotificationData {
      public:
        NotificationType type = NotificationType::Once;
        NotificationCategory category = NotificationCategory::UpgradePopup;
        int32_t targetIdx = -1;
        int32_t targetSubIdx = -1;
        eng::rx::Property<bool> on{false};      // the red dot
        eng::rx::Property<int32_t> onCount{0};  // shown by count labels; no rule changes it
    };
    using NotificationList = std::vector<std::shared_ptr<NotificationData>>;
    using NotificationDictionary = eng::rx::Dictionary<NotificationCategory, NotificationList>;

    // What the rules read besides the current data set.
    struct RuleInputs {
        const Quilmar::UpgradeInfo* upgradeInfo = nullptr;
        const Quilmar::FacilityUpgrade* facilityUpgrade = nullptr;
        const Quilmar::StageInfo* stageInfo = nullptr;
        const Quilmar::FishInfo* fishInfo = nullptr;
        FacilitySystem* facilities = nullptr;  // food prices and the highest-level count
    };
    // Where the system takes its inputs and its one delayed action from. An empty member means the
    // game's: the loaded tables and the root's FacilitySystem (read at each evaluation), and the root's
    // GameRoot::WaitTimeAndCallback. Tests hand their own.
    struct Environment {
        std::function<RuleInputs()> inputs;
        std::function<void(float seconds, std::function<void()> action)> waitTimeAndCallback;
    };

    GameNotificationSystem();
    explicit GameNotificationSystem(Environment environment);
    ~GameNotificationSystem();
    GameNotificationSystem(const GameNotificationSystem&) = delete;
    GameNotificationSystem& operator=(const GameNotificationSystem&) = delete;

    // The live system (the last one made and not yet destroyed: the game root's), or null. The red-dot
    // components reach it this way.
    static GameNotificationSystem* Instance();

    // ---- set-up ----
    // Empties the red dots and drops the rules' subscriptions; adds one list of one entry (Once, -1, -1,
    // off) per category in ascending order, each addition notified; subscribes OnMoneyChanged to the
    // current data set's money (which runs the three rules at once) and OnUpgradeBuyChanged to the bought
    // flag of every upgrade record not bought now (records made later get none: their purchase changes
    // the money anyway); asks for DelayedFirstUpdate one second later. Without a loaded data set only the
    // entries are made.
    void Create();

    // ---- red dots ----
    // Category -> its entries; created empty, filled by Create. Red-dot components wait on additions.
    const NotificationDictionary& GetNotifications() const { return notifications; }
    // The first entry of the category with these target ids, or null.
    std::shared_ptr<NotificationData> GetData(NotificationCategory _key, int _targetIdx,
                                              int _targetSubIdx) const;
    // Re-evaluates the category's rule into its (-1, -1) entry's `on`; nothing without that entry.
    //   UpgradePopup: some unbought upgrade record has its UpgradeInfo row (its own stage, its index) and
    //     money covers the row's cost.
    //   StageClear: no upgrade record is unbought, the highest-level count equals the number of
    //     FacilityUpgrade rows of the current stage, and money reaches the stage's next_stage_money.
    //   UpgradeProduct: some food level record below its FacilityUpgrade row's max_ugprade_count (current
    //     stage), whose food's facility record is open, has money covering its level-up price.
    void UpdateNotification(NotificationCategory category);
    // All three rules (the money subscription, and once a second after Create).
    void OnMoneyChanged();
    void DelayedFirstUpdate();
    // StageClear only (a bought flag changed, whichever way).
    void OnUpgradeBuyChanged();

    // ---- notices ----
    // Appends a notice of the kind pointing at `target` to the current data set's notices. Nothing checks
    // for an equal notice already there: two calls make two notices. Without a loaded data set, nothing.
    void AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target);
    void AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target, IUserDataMode& mode);
    // Removes the first notice of the kind whose target is `target`, or, with no target, the first of the
    // kind whatever it points at. Nothing happens when none matches.
    void RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target = nullptr);
    void RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target, IUserDataMode& mode);

  private:
    RuleInputs Inputs() const;
    bool UpgradePopupRule(IUserDataMode& mode, const RuleInputs& in) const;
    bool StageClearRule(IUserDataMode& mode, const RuleInputs& in) const;
    bool UpgradeProductRule(IUserDataMode& mode, const RuleInputs& in) const;

    Environment environment;
    NotificationDictionary notifications;
    eng::rx::Bag disposables;  // the rules' subscriptions, made by Create
    // The delayed first update holds a weak copy: it does nothing once this system is gone.
    std::shared_ptr<GameNotificationSystem*> self_;
};
