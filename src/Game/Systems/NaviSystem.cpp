/*
 * Plays the guidance as a queue of kNaviSteps rows. FirstStartNavi fills NaviQueue, StarNexttNavi
 * takes its front, and NaviOn turns that row into a movement lock, a conversation, an arrow and a
 * marker. NextNavi moves the flow on, and closing a conversation runs the row's onClose action,
 * which releases the lock. The arrow and the popup arrive through load callbacks, so Create has to
 * run before a step can show an arrow. Callbacks find the system again through GameRoot and do
 * nothing when there is no root.
 */
#include "Game/Systems/NaviSystem.h"

#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Systems/NaviStep.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/Base/WorldUI/ArrowNaviUI.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "Quilmar/Utility/ProjectUtility.h"

namespace {

// Checked at compile time because StepOf uses the enum value as the row index: NaviType::Fishing
// is 4, so its row has to be kNaviSteps[4]. A row inserted or moved without renumbering the enum
// stops the build.
constexpr bool StepsAreInOrder() {
    for (size_t i = 0; i < kNaviSteps.size(); ++i)
        if (static_cast<size_t>(kNaviSteps[i].type) != i) return false;
    return true;
}
static_assert(StepsAreInOrder(), "kNaviSteps holds one row per step, in step order");

const NaviStep* StepOf(NaviSystem::NaviType type) {
    // A negative value becomes a huge size_t here, so the one upper-bound test rejects it as well.
    const auto i = static_cast<size_t>(type);
    return i < kNaviSteps.size() ? &kNaviSteps[i] : nullptr;
}

InGameStage* LoadedStage() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* tycoon = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    return tycoon ? tycoon->curInGameStage.Get() : nullptr;
}

// What the arrow of `step` points at on the loaded stage; null when the stage lacks it.
eng::SceneObject* ArrowTarget(const NaviStep& step) {
    InGameStage* stage = LoadedStage();
    FacilityComponent* facility = stage ? stage->FindFacility(step.facilityIdx) : nullptr;
    if (!facility) return nullptr;
    // Null for a facility that is not a fish room; the FishingSpot and Bucket cases then give no
    // target, while UnlockSpot and Facility work for any facility.
    auto* room = dynamic_cast<FishRoomComponent*>(facility);
    switch (step.arrow) {
        case NaviStep::Arrow::None:
            return nullptr;
        case NaviStep::Arrow::UnlockSpot:
            return facility->GetContentsOpenComponentTr();
        case NaviStep::Arrow::FishingSpot: {
            FishCushionComponent* spot = room ? room->GetCushionComponent() : nullptr;
            return spot ? &spot->GetSceneObject() : nullptr;
        }
        case NaviStep::Arrow::Bucket: {
            BucketComponent* bucket = room ? room->GetBucketComponent() : nullptr;
            return bucket ? &bucket->GetSceneObject() : nullptr;
        }
        case NaviStep::Arrow::Facility:
            return &facility->GetSceneObject();
    }
    return nullptr;
}

}  // namespace

// ---- start-up ----

void NaviSystem::Create() {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    root->UISystem().LoadFloatingUI<ArrowNaviUI>([](ArrowNaviUI* arrow) {
        if (GameRoot* r = GameRoot::GetInstance()) r->NaviSystem().OnNaviUILoaded(arrow);
    });
    // Raised before OpenUI so that a callback running inside that call can still clear it. Raised
    // afterwards, it could stay true and OpenConversation would park every line.
    conversationPreloading = true;
    root->UISystem().OpenUI<PopupConversation>([](PopupConversation*) {
        if (GameRoot* r = GameRoot::GetInstance()) r->NaviSystem().HidePreloadedConversation();
    });
}

void NaviSystem::OnNaviUILoaded(ArrowNaviUI* arrow) {
    if (!arrow) return;
    NaviUI = arrow;
    arrow->GetSceneObject().SetActive(false);
}

void NaviSystem::HidePreloadedConversation() {
    // Cleared before the parked line runs; otherwise OpenConversation would see the flag and park
    // the same line again.
    conversationPreloading = false;
    if (GameRoot* root = GameRoot::GetInstance())
        if (PopupConversation* popup = root->UISystem().GetUI<PopupConversation>()) popup->Hide();
    // A line asked for while the popup was on its way.
    if (std::function<void()> parked = std::move(conversationAfterPreload)) {
        // A moved-from std::function has no specified content, so the slot is emptied explicitly,
        // and before the call, so that the call finds it free.
        conversationAfterPreload = {};
        parked();
    }
}

// ---- the flow ----

void NaviSystem::FirstStartNavi() {
    // Only fills the queue. The first step appears when StarNexttNavi is called, or NextNavi with
    // an unused type.
    GameRoot* root = GameRoot::GetInstance();
    if (!root || root->UserData().GetRecordCount(Config::RecordCountKeys::Navi_Start) != 0) return;
    IsNaviOn = true;
    root->UserData().AddRecordCount(Config::RecordCountKeys::Navi_Start, 1);
    for (const NaviStep& step : kNaviSteps) NaviQueue.push_back(step.type);
}

void NaviSystem::StarNexttNavi() {
    if (NaviQueue.empty()) return;
    const NaviType next = NaviQueue.front();
    NaviQueue.pop_front();
    NaviOn(next);
}

void NaviSystem::NextNavi(NaviType type) {
    // `type` is not compared with the front of the queue; it only marks a trigger as spent. With
    // Counter at the front, NextNavi(Counter) shows Counter, and a second NextNavi(Counter) stops
    // here, leaving Rack_01 queued.
    if (!IsNaviOn || ClearNaviArrowList.contains(type)) return;
    ClearNaviArrowList.insert(type);
    HideAll();
    StarNexttNavi();
}

void NaviSystem::NaviOff(NaviType /*naviontype*/) {
    HideAll();
}

void NaviSystem::NaviOn(NaviType type) {
    // Clears what the previous step left on screen, since ShowArrow and ShowMarker only switch
    // things on. A step whose target is missing therefore shows no arrow instead of the old one.
    HideAll();
    const NaviStep* step = StepOf(type);
    if (!step) return;
    // Nothing in this function releases the lock; that is left to the close action of a
    // conversation.
    if (step->lock) SetLock(true);
    if (!step->conversationKey.empty()) {
        GameRoot* root = GameRoot::GetInstance();
        if (step->conversationDelay > 0.f && root)
            root->WaitTimeAndCallback(step->conversationDelay, [type] { OpenDelayedConversation(type); });
        else
            OpenConversation(*step);
    }
    // Runs without waiting for the conversation, so the arrow and marker can be visible while the
    // line is open or still delayed.
    ShowArrow(*step);
    if (step->marker) ShowMarker(*step->marker);
}

// ---- arrow and markers ----

void NaviSystem::HideAll() {
    if (ArrowNaviUI* arrow = NaviUI.Get()) arrow->GetSceneObject().SetActive(false);
    for (const auto& [type, marker] : naviArrowList) ProjectUtility::SetActiveCheck(marker.Get(), false);
}

void NaviSystem::ShowArrow(const NaviStep& step) {
    if (step.arrow == NaviStep::Arrow::None) return;
    ArrowNaviUI* arrow = NaviUI.Get();
    eng::SceneObject* target = ArrowTarget(step);
    if (!arrow || !target) return;
    if (step.arrowOffset) arrow->SetOffset(*step.arrowOffset);
    // The arrow gets its offset and target before it is activated, so it does not appear at the
    // previous step's place.
    arrow->Init(&target->GetTransform());
    arrow->GetSceneObject().SetActive(true);
}

void NaviSystem::ShowMarker(NaviType type) {
    ProjectUtility::SetActiveCheck(NaviArrow(type), true);
}

eng::SceneObject* NaviSystem::NaviArrow(NaviType type) const {
    const auto it = naviArrowList.find(type);
    return it == naviArrowList.end() ? nullptr : it->second.Get();
}

void NaviSystem::RegisterNaviArrow(NaviType type, eng::SceneObject* marker) {
    if (!marker) return;
    // NaviArrow also gives null for an entry whose object is gone, so a stale entry is overwritten
    // here, while a live first marker keeps its place.
    if (!NaviArrow(type)) naviArrowList[type] = eng::Ref<eng::SceneObject>(marker);
    marker->SetActive(false);
}

void NaviSystem::UnregisterNaviArrow(NaviType type, const eng::SceneObject* marker) {
    const auto it = naviArrowList.find(type);
    if (it != naviArrowList.end() && it->second.Get() == marker) naviArrowList.erase(it);
}

// ---- conversations ----

void NaviSystem::OpenDelayedConversation(NaviType type) {
    GameRoot* root = GameRoot::GetInstance();
    if (const NaviStep* step = StepOf(type); root && step) root->NaviSystem().OpenConversation(*step);
}

void NaviSystem::OpenConversation(const NaviStep& step) {
    if (conversationPreloading) {
        // There is one slot, so a later line replaces one already waiting. Capturing `step` by
        // reference works because the rows passed here live in kNaviSteps, which lasts as long as
        // the program.
        conversationAfterPreload = [this, &step] { OpenConversation(step); };
        return;
    }
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    const std::string text = Quilmar::LocalizeExtention::GetString(Quilmar::Tables::Find<Quilmar::Localize>(),
                                                                   step.conversationKey);
    const PopupConversation::OtterType pose = step.pose;
    // The text and pose are copied into the first callback because the popup may be ready only
    // after this function has returned.
    root->UISystem().OpenUI<PopupConversation>(
        [text, pose](PopupConversation* popup) { popup->Set(text, pose); },
        [&step] {
            if (GameRoot* r = GameRoot::GetInstance()) r->NaviSystem().OnConversationClose(step);
        });
}

void NaviSystem::OnConversationClose(const NaviStep& step) {
    // `step` is the row whose line was opened, captured at that time, so the action does not
    // depend on what the queue has reached since.
    switch (step.onClose) {
        case NaviStep::OnClose::Unlock:
            UnlockMoveOnClose();
            return;
        case NaviStep::OnClose::FirstConversation:
            OnFirstConversationClose();
            return;
        case NaviStep::OnClose::UpgradeStart:
            OnUpgradeStartConversationClose();
            return;
        case NaviStep::OnClose::LastConversation:
            OnLastConversationClose();
            return;
    }
}

void NaviSystem::UnlockMoveOnClose() {
    SetLock(false);
}

void NaviSystem::OnFirstConversationClose() {
    CurNaviOnType = NaviType::Counter;
    // The first conversation needs no player action to move on: its closing is itself the Counter
    // trigger. Movement is unlocked after this call, so a lock set by the step shown inside it is
    // released too, and the unlock happens even if Counter was already used.
    NextNavi(NaviType::Counter);
    SetLock(false);
}

void NaviSystem::OnUpgradeStartConversationClose() {
    if (GameRoot* root = GameRoot::GetInstance())
        if (HUDTotal* hud = root->UISystem().GetUI<HUDTotal>())
            if (eng::Transform* upgrade = hud->GetUpgradeBtn())
                ProjectUtility::SetActiveCheck(&upgrade->GetSceneObject(), true);
    SetLock(false);
    ShowMarker(NaviType::UpgradeStart);
}

void NaviSystem::OnLastConversationClose() {
    SetLock(false);
    // From here on NextNavi ignores every trigger, even if steps are still queued.
    IsNaviOn = false;
}

void NaviSystem::SetLock(bool lock) {
    GameRoot* root = GameRoot::GetInstance();
    if (Joystick* joystick = root ? root->GetJoyStick() : nullptr) joystick->IsLock = lock;
}
