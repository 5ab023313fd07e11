#pragma once
// GoodsEffectPlayer: the reward fly effect's two outer steps (the game's part of the project utility;
// ProjectUtility in the framework gives the icons). PlayGoodsEffect credits a currency reward without
// moving its HUD mirror and flies its icon to a screen's currency icon, where the mirror catches up
// (GoodEffect); GoodsGetEffect makes one effect object and starts it.
//
//     GoodsEffectPlayer::PlayGoodsEffect({}, 1, 2, 1, eng::BigInteger(1), true, {}, 0.f, "", popup, true,
//                                        false, {});   // one cash from the screen centre to popup's icon
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/BigInteger.h"
#include "engine/core/Vec.h"

namespace Quilmar {
class UIBase;
}

class GoodsEffectPlayer {
  public:
    static constexpr const char* kTemplateAddress = "UI/Component/GoodsEffect";
    // The canvas order of an effect played with underOrder: below every popup (10000 and up).
    static constexpr int kUnderOrder = 9999;

    // A reward of `value` (reward type, index, grade as UserDataSystem::SetReward and
    // ProjectUtility::GetRewardItemIconImg take them), shown flying:
    // - value not above 0: nothing at all;
    // - no registered game mode: credited (when `reward`) and nothing shown;
    // - otherwise from the screen centre (isCenterStart) or `startPos` to `endPos`, or, when `endPos` is
    //   the zero vector, to the icon of that currency on `curui`'s currency bar; credited at once when
    //   `reward` (the HUD mirror waits for the landing). OnEnd runs on arrival, `delay` seconds hold the
    //   start, a non-empty `viewText` is shown as a title, and `underOrder` draws it at canvas order
    //   kUnderOrder instead of the template's. `iscurrencytext` is not used.
    static void PlayGoodsEffect(eng::Vec3 startPos, int32_t rewardType, int32_t rewardIdx,
                                int32_t rewardGrade, const eng::BigInteger& value, bool isCenterStart,
                                std::function<void()> OnEnd, float delay, std::string viewText,
                                Quilmar::UIBase* curui, bool reward, bool underOrder, eng::Vec3 endPos,
                                bool iscurrencytext = false);

    // Makes one effect from kTemplateAddress under the screen root and starts its flight (GoodEffect::Set,
    // with `ani` as the opening animator state). When no effect can be made (the template does not load
    // or has no GoodEffect) nothing is shown, but the landing's bookkeeping is done at once: OnEnd runs
    // and, for a currency, its HUD mirror catches up with the real balance (one error says why).
    static void GoodsGetEffect(eng::Vec3 worldStartPos, eng::Vec3 worldMiddlePos, eng::Vec3 worldEndPos,
                               int32_t goodsType, int32_t goodsIdx, int32_t goodsGrade,
                               const eng::BigInteger& goodsCnt, std::function<void()> OnEnd, float delay,
                               std::string viewText, bool isreward, bool underOrder, std::string ani,
                               bool iscurrencytext = false);
};
