/*
 * Keeps the single live-system pointer and edits the notice collection of the current data set.
 * The overloads without a mode look the current one up and forward to those taking it, doing
 * nothing when there is none. Both edits first sweep out notices whose target is gone, then add or
 * remove one. The notices belong to the mode, so this system keeps no list of its own.
 */
#include "Game/Systems/GameNotificationSystem.h"

#include <memory>
#include <utility>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "engine/core/SceneObject.h"

namespace {

IUserDataMode* CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

GameNotificationSystem*& LiveSystem() {
    static GameNotificationSystem* live = nullptr;
    return live;
}

}  // namespace

GameNotificationSystem::GameNotificationSystem() : GameNotificationSystem(Environment{}) {}

GameNotificationSystem::GameNotificationSystem(Environment environment)
    : environment(std::move(environment)), self_(std::make_shared<GameNotificationSystem*>(this)) {
    // The newest instance takes over the slot, even while an older one is still alive.
    LiveSystem() = this;
}

GameNotificationSystem::~GameNotificationSystem() {
    // Only the registered instance clears the slot, so destroying an older one leaves a newer one
    // reachable.
    if (LiveSystem() == this) LiveSystem() = nullptr;
}

GameNotificationSystem* GameNotificationSystem::Instance() {
    return LiveSystem();
}

void GameNotificationSystem::AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target) {
    if (IUserDataMode* mode = CurrentMode()) AddNoti(noti, target, *mode);
}

namespace {

// Notices whose object went (its stage was left) point at nothing and would shadow live ones of the same
// kind in a removal without a target; they go before any addition or removal.
void DropNoticesOfGoneTargets(IUserDataMode::NoticeCollection& notices) {
    // Iterates over a copy because Remove changes the collection during the walk.
    const std::vector<std::shared_ptr<NoticeData>> snapshot = notices.Items();
    for (const std::shared_ptr<NoticeData>& notice : snapshot) {
        const eng::SceneObject* target = notice ? notice->Target.Get() : nullptr;
        // An object already being destroyed counts as gone, although its reference still resolves.
        if (target == nullptr || target->IsDestroying()) notices.Remove(notice);
    }
}

}  // namespace

void GameNotificationSystem::AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target,
                                     IUserDataMode& mode) {
    DropNoticesOfGoneTargets(mode.GetNoticeCollections());
    mode.GetNoticeCollections().Add(
        std::make_shared<NoticeData>(static_cast<int32_t>(noti), eng::Ref<eng::SceneObject>(target)));
}

void GameNotificationSystem::RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target) {
    if (IUserDataMode* mode = CurrentMode()) RemoveNoti(noti, target, *mode);
}

void GameNotificationSystem::RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target,
                                        IUserDataMode& mode) {
    IUserDataMode::NoticeCollection& notices = mode.GetNoticeCollections();
    DropNoticesOfGoneTargets(notices);
    // Over a copy: removing notifies the HUD, which may change the collection while it hears of it.
    const std::vector<std::shared_ptr<NoticeData>> snapshot = notices.Items();
    for (const std::shared_ptr<NoticeData>& notice : snapshot) {
        if (!notice || notice->NotiIdx != static_cast<int32_t>(noti)) continue;
        // A null target skips this test, so the first notice of the kind matches.
        if (target && notice->Target.Get() != target) continue;
        notices.Remove(notice);
        // One call removes one notice; an equal second one stays until another call.
        return;
    }
}
