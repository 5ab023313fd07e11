/*
 * Projects the mode's notice collection onto a fixed list of icons. Init empties the collection
 * and subscribes to its changes, and each change leads to CheckNoti, which hides all icons and
 * deals them out again from the first. No link between a notice and an icon is kept from one
 * redraw to the next.
 */
#include "Game/UI/HUD/HudNoticeComponents.h"

#include <cstddef>
#include <memory>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Fields.h"

namespace {

IUserDataMode* CurrentMode() {
    UserDataSystem* data = UserDataSystem::Instance();
    return data ? data->CurMode() : nullptr;
}

}  // namespace

void HudNoticeComponents::Init() {
    // Ends earlier subscriptions, so a second Init does not redraw the row twice per change.
    disposables.Clear();
    IUserDataMode* mode = CurrentMode();
    if (!mode) return;
    IUserDataMode::NoticeCollection& notices = mode->GetNoticeCollections();
    // Emptied before the observers are attached, so this clearing does not call them.
    notices.Clear();
    using Notice = std::shared_ptr<NoticeData>;
    notices.ObserveAdd([this](std::size_t, const Notice&) { OnNoticeAdded(); }).AddTo(disposables);
    notices.ObserveRemove([this](std::size_t, const Notice&) { OnNoticeRemoved(); }).AddTo(disposables);
    // A data set loaded anew replaces its notices as a whole.
    notices.ObserveReset([this] { CheckNoti(); }).AddTo(disposables);
    CheckNoti();
}

void HudNoticeComponents::CheckNoti() {
    NoticeClear();
    IUserDataMode* mode = CurrentMode();
    if (!mode) return;
    std::size_t slot = 0;
    for (const std::shared_ptr<NoticeData>& notice : mode->GetNoticeCollections().Items()) {
        // A dead target uses up no icon: with notices A, B, C and B's object gone, A takes the
        // first icon, C the second, and a third stays hidden.
        if (!notice || !notice->Target.IsAlive()) continue;
        while (slot < NoticeComponentList.size() && !NoticeComponentList[slot]) ++slot;
        if (slot >= NoticeComponentList.size()) return;  // more notices than icons
        // The loop above stopped at a live icon, so Get is not null here; the increment keeps the
        // next notice from taking the same one.
        NoticeComponent* icon = NoticeComponentList[slot++].Get();
        ProjectUtility::SetActiveCheck(&icon->GetSceneObject(), true);
        icon->Set(static_cast<NoticeComponent::NoticeType>(notice->NotiIdx), notice->Target);
    }
}

void HudNoticeComponents::NoticeClear() {
    for (const eng::Ref<NoticeComponent>& icon : NoticeComponentList)
        if (NoticeComponent* live = icon.Get())
            ProjectUtility::SetActiveCheck(&live->GetSceneObject(), false);
}

void HudNoticeComponents::OnDisable() {
    NoticeClear();
}

void HudNoticeComponents::Serialize(eng::Fields& fields) {
    fields.Field("NoticeComponentList", NoticeComponentList);
}
