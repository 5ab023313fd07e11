#pragma once
// PopupUpgrade: the upgrade popup, where money turns into progress. Two tabs: the product tab lists one
// food-level row per open food of the stage (UpgradeProductComponentGroup), the facility tab the stage's
// one-time upgrades not bought yet (UpgradeComponent rows). The popup has its own currency bar, whose
// cash text moves when a milestone's cash icon lands on it.
//
// Openers pass Init as the load action of every opening; they may pick a tab after it (OnClickProduct,
// OnClickFacility): three frame ends into the show the tab of CurrentTab is selected again, so the
// opener's choice is the one shown. While the first-play guidance runs the popup opens on its facility
// tab. Rows are made once and reused; the all-bought marker follows the list at each opening.
//
// Template fields: "ProductComponentGroup", "RowTemplate" and "CachedRoot" (the one-time rows' template
// and parent), "ProductRoot", "FacilityRoot" (each tab's content), "TabToggles" (product, facility; each
// with an animator of the triggers "Normal" and "Selected"), "EndGroupObj" (the all-bought marker), plus
// the screen base's (its "CurrencyTop" is the popup's currency bar).
#include <cstdint>
#include <vector>

#include "Game/UI/Popup/UpgradeRowPool.h"
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/rx/Bag.h"

class UpgradeProductComponentGroup;
namespace eng::ui {
class Toggle;
}

class PopupUpgrade : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupUpgrade", false, false};

    enum class TabType : int32_t { ProductTab = 0, FacilityTab = 1 };

    // ---- template fields ----
    eng::Ref<UpgradeProductComponentGroup> ProductComponentGroup;
    eng::Ref<eng::SceneObject> ProductRoot;
    eng::Ref<eng::SceneObject> FacilityRoot;
    std::vector<eng::Ref<eng::ui::Toggle>> TabToggles;  // indexed by TabType
    eng::Ref<eng::SceneObject> EndGroupObj;

    // ---- state ----
    TabType CurrentTab = TabType::ProductTab;
    eng::rx::Bag disposables;  // this opening's subscriptions; cleared when the popup hides

    // The one-time upgrade row objects made so far.
    const std::vector<eng::Ref<eng::SceneObject>>& CachedComponents() const {
        return rows.CachedComponents();
    }

    // Fills both tabs; the load action of every opening.
    void Init();
    // Tab buttons: the one-time upgrades, the food levels.
    void OnClickFacility();
    void OnClickProduct();
    void SelectTab(TabType tab);
    // The tab toggles' handler: `tab` was switched on or off.
    void ChangeTab(TabType tab, bool on);

    void OnShowBefore() override;
    void OnShowAfter() override;
    // The currency bar: the cash text shows the real cash and then follows the HUD's cash mirror; the
    // money text shows the real money, rewritten whenever the HUD's money mirror changes.
    void TopCurrencySync() override;
    // Closes; then the next-stage popup, when there is one (open or not), recomputes its bars.
    void Hide() override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    static eng::Routine WaitOneFrame(eng::Ref<PopupUpgrade> self);
    void ReselectCurrentTab();
    // The marker shows exactly when every one-time upgrade of the list is bought.
    void RefreshEndGroup();

    UpgradeRowPool rows;       // the one-time upgrade rows
    eng::rx::Bag currencyBag;  // the currency bar's subscriptions, for as long as the popup lives
};
