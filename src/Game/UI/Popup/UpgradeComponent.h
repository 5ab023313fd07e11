#pragma once
// UpgradeComponent: one one-time upgrade row of the upgrade popup's facility tab: the upgrade's icon,
// name, description and price. Its button can be pressed while the player has the price; a purchase
// marks the upgrade bought (the world applies it), hides the row, applies the upgrade, pays and requests
// a save. The row follows the current data set's Money for as long as it lives.
//
// Template fields: "DescText", "UpgradeNameText", "CostText" (texts), "UpgradeBtn" (a Button),
// "UpgradeIcon" (an image).
#include <cstdint>
#include <memory>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Bag.h"

class UpgradeData;
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class UpgradeComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::ui::Text> DescText;
    eng::Ref<eng::ui::Text> UpgradeNameText;
    eng::Ref<eng::ui::Text> CostText;
    eng::Ref<eng::ui::Button> UpgradeBtn;
    eng::Ref<eng::ui::Image> UpgradeIcon;

    // ---- set by Set ----
    int32_t UpgradeIdx = 0;                      // second key of Quilmar::UpgradeInfo
    eng::BigInteger UpgradeCost{0};              // money price
    std::shared_ptr<::UpgradeData> UpgradeData;  // the live record
    eng::rx::Bag disposables;

    // Shows upgrade `upgradeidx` of the current stage and from now on follows Money. Without its
    // Quilmar::UpgradeInfo row the row keeps what it showed.
    void Set(int32_t upgradeidx);
    // Buys the upgrade when the player has the price and it is not bought yet; otherwise nothing.
    void OnClickBtn();

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    // The button can be pressed exactly while Money covers the price.
    void RefreshButton();
};
