/*
 * Flattens the live UI objects into plain values, so that the code choosing the taps never touches
 * a widget. ReadScreens looks up each screen, treats one that is missing or inactive as absent,
 * and lets the helpers turn its buttons into tap points and its rows into rectangles. The snapshot
 * is reused from call to call: most optionals are cleared and filled anew, while the upgrade
 * popup's view is refilled in place as long as the popup stays up.
 */
#include "autoplay/ScreenReader.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/Systems/VehicleSystem.h"
#include "Game/Tutorial/TutorialEntityClickWait.h"
#include "Game/Tutorial/TutorialEntityConversation.h"
#include "Game/Tutorial/TutorialEntityHoldToMove.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialSystem.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/UI/Popup/UpgradeComponent.h"
#include "Game/UI/Popup/UpgradeFacilityComponent.h"
#include "Game/UI/Popup/UpgradeProductComponentGroup.h"
#include "Quilmar/UI/UISystem.h"
#include "autoplay/ScreenSnapshot.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace autoplay {

namespace {

// Corners 0 and 2 are diagonal opposites and serve as min and max. An object without a
// RectTransform gives a default rectangle.
ScreenRect RectOf(const eng::SceneObject& object) {
    auto* rect = object.GetComponent<eng::ui::RectTransform>();
    if (!rect) return {};
    const auto corners = rect->WorldCorners();
    return {corners[0], corners[2]};
}

// Both conditions are needed: a button can be interactable while a parent is switched off. A null
// selectable gives a target that is not tappable, so callers need no check of their own. Corners
// (100, 200) and (300, 260) give the tap point (200, 230).
TapTarget TargetOf(const eng::ui::Selectable* selectable) {
    if (!selectable) return {};
    const eng::SceneObject& object = selectable->GetSceneObject();
    return {RectOf(object).Centre(), object.ActiveInHierarchy() && selectable->IsInteractable()};
}

bool Up(const Quilmar::UIBase* screen) {
    return screen && screen->GetSceneObject().ActiveSelf();
}

// Shown and done opening: the screen system turns the close button on only then.
bool Ready(const Quilmar::UIBase& screen) {
    // A popup on its way out does not count as ready even if its close button still reacts, and
    // one without a close button never does.
    const eng::ui::Button* close = screen.closeBtn.Get();
    return !screen.IsHiding() && close && close->IsInteractable();
}

// A missing notification system or entry reads as a dot that is off.
bool DotOn(GameNotificationSystem::NotificationCategory category) {
    const GameNotificationSystem* dots = GameNotificationSystem::Instance();
    const auto entry = dots ? dots->GetData(category, -1, -1) : nullptr;
    return entry && entry->on.Value();
}

// The member pointers name the row type's id and button, so both tabs share this code. Hidden rows
// and rows without the component or button are left out. The button's rectangle goes along with
// its tap point because ScreenPlayer scrolls until that rectangle lies inside the list.
template <class Row, class Button>
void AddRow(const eng::Ref<eng::SceneObject>& object, ShopOffer::Kind kind, int32_t Row::*id,
            eng::Ref<Button> Row::*button, std::vector<OfferRow>& rows) {
    const eng::SceneObject* row = object.Get();
    if (!row || !row->ActiveInHierarchy()) return;
    const Row* line = row->GetComponent<Row>();
    const Button* buy = line ? (line->*button).Get() : nullptr;
    if (!buy) return;
    rows.push_back({kind, line->*id, TargetOf(buy), RectOf(buy->GetSceneObject())});
}

void ReadUpgradePopup(const PopupUpgrade& popup, UpgradePopupView& view) {
    view.ready = Ready(popup);
    view.close = TargetOf(popup.closeBtn.Get());
    using Tab = PopupUpgrade::TabType;
    const auto tab = [&popup](Tab t) {
        const auto i = static_cast<size_t>(t);
        // A popup with fewer toggles than tabs gives an untappable target instead of an index out
        // of range.
        return i < popup.TabToggles.size() ? TargetOf(popup.TabToggles[i].Get()) : TapTarget{};
    };
    view.levelTab = tab(Tab::ProductTab);
    view.upgradeTab = tab(Tab::FacilityTab);
    const eng::SceneObject* products = popup.ProductRoot.Get();
    // The shown tab is told from the product root alone: when it is missing or inactive, the popup
    // counts as showing the one-time upgrades.
    const bool levels = products && products->ActiveSelf();
    view.tab = levels ? ShopOffer::Kind::Level : ShopOffer::Kind::Upgrade;
    const eng::SceneObject* shown = levels ? products : popup.FacilityRoot.Get();
    const eng::ui::ScrollRect* scroll = shown ? shown->GetComponent<eng::ui::ScrollRect>() : nullptr;
    if (const eng::ui::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr)
        view.list = RectOf(viewport->GetSceneObject());
    // The view outlives the call, so without this the rows of earlier frames would pile up.
    view.rows.clear();
    if (levels) {
        if (const UpgradeProductComponentGroup* group = popup.ProductComponentGroup.Get())
            for (const auto& row : group->CachedComponents())
                AddRow(row, ShopOffer::Kind::Level, &UpgradeFacilityComponent::FishIdx,
                       &UpgradeFacilityComponent::UpgradeBtn, view.rows);
    } else {
        for (const auto& row : popup.CachedComponents())
            AddRow(row, ShopOffer::Kind::Upgrade, &UpgradeComponent::UpgradeIdx,
                   &UpgradeComponent::UpgradeBtn, view.rows);
    }
}

// The running map's step: a line is read with a tap anywhere on the map (it covers the screen), the
// click step's target is tapped in its hole (or anywhere when it has none), the hold is made on the
// stage.
std::optional<TutorialView> ReadTutorial(const TutorialSystem& tutorials) {
    // No value means no tutorial runs; a Wait step means one runs but wants no finger. The
    // difference matters because AnyPopup counts a waiting tutorial too, which keeps the joystick
    // at rest.
    if (!tutorials.IsActive()) return std::nullopt;
    TutorialView view;
    const eng::SceneObject* map = nullptr;
    // The assignment in the condition is intended: the loop stops at the first map still alive and
    // leaves null when there is none.
    for (const auto& m : tutorials.Active_ScenarioMap)
        if ((map = m.Get())) break;
    const TutorialMap* runner = map ? map->GetComponent<TutorialMap>() : nullptr;
    const TutorialEntity* entity = runner ? runner->curEntity.Get() : nullptr;
    // A finished or hidden step stays at Wait, so no tap is spent on it.
    if (!entity || entity->Complete || !entity->GetSceneObject().ActiveInHierarchy()) return view;
    const eng::Vec2 anywhere = RectOf(*map).Centre();
    if (dynamic_cast<const TutorialEntityConversation*>(entity)) {
        view = {TutorialView::Step::Tap, anywhere};
    } else if (const auto* click = dynamic_cast<const TutorialEntityClickWait*>(entity)) {
        const eng::ui::RectTransform* hole = click->clickobj.Get();
        const bool inHole = hole && hole->GetSceneObject().ActiveInHierarchy();
        view = {TutorialView::Step::Tap, inHole ? RectOf(hole->GetSceneObject()).Centre() : anywhere};
    } else if (dynamic_cast<const TutorialEntityHoldToMove*>(entity)) {
        view = {TutorialView::Step::Hold, anywhere};
    }
    // A step of another kind also comes out as Wait.
    return view;
}

// A null accept button becomes an untappable target, as for the conversation, which can only be
// closed.
ChoicePopupView ReadChoice(const Quilmar::UIBase& popup, const eng::ui::Button* accept) {
    return {Ready(popup), TargetOf(popup.closeBtn.Get()), TargetOf(accept)};
}

}  // namespace

void ReadScreens(GameRoot& root, ScreenSnapshot& out) {
    Quilmar::UISystem& screens = root.UISystem();
    out.upgradeButton.reset();
    out.nextStageButton.reset();
    if (const HUDTotal* hud = screens.GetUI<HUDTotal>(); Up(hud)) {
        // The upgrade button is reported even while hidden, then as not tappable; the next-stage
        // button is reported only while it is active.
        if (const eng::ui::Button* upgrade = hud->UpgradeBtn.Get()) out.upgradeButton = TargetOf(upgrade);
        if (const eng::ui::Button* next = hud->NextStageBtn.Get();
            next && next->GetSceneObject().ActiveInHierarchy())
            out.nextStageButton = TargetOf(next);
    }
    using Category = GameNotificationSystem::NotificationCategory;
    // Either dot is enough, since one trip to the popup serves both of its tabs.
    out.upgradeDot = DotOn(Category::UpgradePopup) || DotOn(Category::UpgradeProduct);
    out.stageClearDot = DotOn(Category::StageClear);

    if (const PopupUpgrade* popup = screens.GetUI<PopupUpgrade>(); Up(popup)) {
        // An existing view is kept so that its row storage is reused from frame to frame.
        if (!out.upgrade) out.upgrade.emplace();
        ReadUpgradePopup(*popup, *out.upgrade);
    } else {
        out.upgrade.reset();
    }
    out.nextStage.reset();
    if (const PopupNextStage* popup = screens.GetUI<PopupNextStage>(); Up(popup))
        out.nextStage = ReadChoice(*popup, popup->NextStageBtn.Get());
    out.vehicle.reset();
    if (const PopupVehicle* popup = screens.GetUI<PopupVehicle>(); Up(popup))
        out.vehicle = ReadChoice(*popup, popup->CashBtn.Get());
    out.tutorial = ReadTutorial(root.TutorialSystem());
    out.conversation.reset();
    if (const PopupConversation* popup = screens.GetUI<PopupConversation>(); Up(popup))
        out.conversation = ReadChoice(*popup, nullptr);
    // ScreenPlayer weighs these two against each other: with 40 cash and a price of 50 it closes
    // the vehicle's offer, with 50 it takes the ride if the button is tappable.
    out.cash = root.UserData().Cash.Value();
    out.ridePrice = root.VehicleSystem().ride_cash_value;
}

}  // namespace autoplay
