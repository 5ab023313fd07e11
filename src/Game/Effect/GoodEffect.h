#pragma once
// GoodEffect: one currency icon with its amount flying to a screen's currency bar (the template
// "UI/Component/GoodsEffect", made by GoodsEffectPlayer::GoodsGetEffect under the screen root, whose
// canvas draws in logical screen px). Set runs the flight; with the defaults, no delay and no title:
//     0 s       shown at the start point, the animator plays the opening state ("Show")
//     0.25 s    at the middle point (the first move, in-quartic)
//     1.25 s    the hold ends; the final flight starts and the animator plays "Hide"
//     2.0 s     lands (in-quartic): the hit effect, the end action, the HUD mirror of the currency
//               catches up with the real balance, so the shown number changes exactly now
//     3.0 s     released
// A title adds 1.5 s to the hold. Nothing stops a flight early; several can fly at once.
//
// Template fields: "icon", "Bg", "Frame" (images), "animator", "itemCnt", "titleText" (texts),
// "hitEffect" (object), "iconIdleScale" (the icon's local scale on arrival), and the seconds
// "firstMoveTime" (0.25), "firstEffectTime" (1.0), "secondMoveTime" (0.75).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tween.h"

namespace eng::anim {
class Animator;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class GoodEffect : public eng::Component {
  public:
    // Seconds the final flight waits longer when the effect has a title.
    static constexpr float kTitleHoldSeconds = 1.5f;
    // Seconds between the landing and the release.
    static constexpr float kReleaseSeconds = 1.f;

    // ---- template fields ----
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Image> Bg;
    eng::Ref<eng::ui::Image> Frame;
    eng::Ref<eng::anim::Animator> animator;
    float firstMoveTime = 0.25f;   // seconds from the start point to the middle point
    float secondMoveTime = 0.75f;  // seconds from the middle point to the end point
    float firstEffectTime = 1.0f;  // seconds held at the middle point
    eng::Vec3 iconIdleScale{1.f, 1.f, 1.f};
    eng::Ref<eng::ui::Text> itemCnt;
    eng::Ref<eng::SceneObject> hitEffect;
    eng::Ref<eng::ui::Text> titleText;

    // Runs the flight from `worldStartPos` through `worldMiddlePos` to `worldEndPos` (logical screen px)
    // for goodsCnt of the reward (goodsType, goodsIdx): the icon is the reward's, the amount is written
    // short (letter units) for money and in digits otherwise (empty for 0). OnEnd runs on arrival,
    // `delay` seconds hold the start, and a non-empty `viewText` shows as the title. `isreward` is not
    // used: whoever made the effect has credited the reward already.
    void Set(eng::Vec3 worldStartPos, eng::Vec3 worldMiddlePos, eng::Vec3 worldEndPos, int32_t goodsType,
             int32_t goodsIdx, int32_t goodsGrade, const eng::BigInteger& goodsCnt,
             std::function<void()> OnEnd, float delay, const std::string& viewText, bool isreward,
             const std::string& aniName);

    // Whether the icon has landed (from its arrival until the release).
    bool Arrived() const { return arrived; }

    void Serialize(eng::Fields& fields) override;

  private:
    static eng::Routine WaitFrame(eng::Ref<GoodEffect> self);
    // A move of the effect's world position from `from` to `to`, in-quartic, the local z kept at 0.
    eng::tween::Tween Move(eng::Vec3 from, eng::Vec3 to, float seconds);
    void ShowIconAndAmount();
    void PlayState(const std::string& state);
    void PlaceAt(eng::Vec3 worldPos);
    void OnArrive();
    void ReleaseSelf();

    int32_t rewardType = 0;
    int32_t rewardIdx = 0;
    std::function<void()> onEnd;
    eng::rx::Subscription releaseCountDown;
    bool arrived = false;
};
