#pragma once
// BoostTimeComponent: the HUD's sale-boost widget. While no boost runs it offers one for a rewarded ad
// (the ad badge shows) and its text gives the length of a boost; while one runs the text and the gauge
// count the saved seconds down and a tap does nothing. Its text is localized, so it is written again
// after a language change (the screen system's refresh list). Template fields:
//     {"type": "BoostTimeComponent", "BoostBtn": ".", "BoostTimeText": "Time/Text", "AdObj": "AdBadge",
//      "BoostGauge": "Gauge"}
// BoostGauge (optional) is a filled image: the share of the boost left.
#include <cstdint>

#include "Quilmar/UI/UISystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Bag.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class BoostTimeComponent : public eng::Component, public Quilmar::IRefreshText {
  public:
    // ---- template fields ----
    eng::Ref<eng::ui::Button> BoostBtn;
    eng::Ref<eng::ui::Text> BoostTimeText;
    eng::Ref<eng::SceneObject> AdObj;     // the rewarded-ad badge, shown while no boost runs
    eng::Ref<eng::ui::Image> BoostGauge;  // may be absent

    // Writes the seconds in the localized two-part form.
    void SetTimeText(int32_t time);
    // The boost went on or off: off shows the length of a boost and the ad badge.
    void IsBoostCheck(bool isboost);
    // Offers a rewarded ad for a boost, unless one runs.
    void OnClickBoost();
    // The rewarded ad's reward: a boost starts.
    static void OnBoostAdReward();
    // The gauge's share for `secondsLeft` of a boost of `boostLength` seconds: 0 to 1, and 0 when the
    // length is 0 or less.
    static float GaugeFill(int32_t secondsLeft, int32_t boostLength);

    void RefreshText() override;
    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;

  private:
    void OnBoostTimeChanged(int32_t time);
    void SetGauge(bool isboost, int32_t secondsLeft);

    eng::rx::Bag disposables;
};
