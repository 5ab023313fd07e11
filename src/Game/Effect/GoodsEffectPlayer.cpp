/*
 * Credits a reward and starts the icon that shows it. PlayGoodsEffect settles the start and end
 * points and credits the balance, then hands over to GoodsGetEffect, which instantiates the
 * template and passes the rest to GoodEffect::Set from the loader's callback. Both failures in
 * that callback end in LandWithoutEffect, which does the landing's work in place of the icon.
 */
#include "Game/Effect/GoodsEffectPlayer.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Effect/GoodEffect.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr const char* kOpeningState = "Show";

// The landing's bookkeeping for an effect that cannot be shown: the mirror must not stay behind the
// balance until some later icon of the same currency lands.
void LandWithoutEffect(int32_t goodsType, int32_t goodsIdx, const std::function<void()>& OnEnd) {
    // The same order as in GoodEffect::OnArrive: the end action first, then the HUD sync.
    if (OnEnd) OnEnd();
    if (goodsType != static_cast<int32_t>(Config::RewardType::Currency)) return;
    if (GameRoot* root = GameRoot::GetInstance()) root->UserData().SyncHUDCurrency(goodsIdx);
}

}  // namespace

void GoodsEffectPlayer::PlayGoodsEffect(eng::Vec3 startPos, int32_t rewardType, int32_t rewardIdx,
                                        int32_t rewardGrade, const eng::BigInteger& value, bool isCenterStart,
                                        std::function<void()> OnEnd, float delay, std::string viewText,
                                        Quilmar::UIBase* curui, bool reward, bool underOrder,
                                        eng::Vec3 endPos, bool iscurrencytext) {
    if (value.Sign() <= 0) return;
    GameRoot* root = GameRoot::GetInstance();
    UserDataSystem* data = root ? &root->UserData() : UserDataSystem::Instance();
    const InGameMode* mode = root ? root->InGameSystem().CurInGame.Get() : nullptr;
    // The mode supplies the screen size for a centred start. On this path the reward is still
    // credited, but OnEnd is not run.
    if (!mode) {
        if (reward && data) data->SetReward(rewardType, rewardIdx, value, false);
        return;
    }
    // A 1080 x 1920 camera gives the start point (540, 960, 0).
    const eng::Vec3 start =
        isCenterStart ? eng::Vec3{mode->CamPixelWidth / 2.f, mode->CamPixelHeight / 2.f, 0.f} : startPos;
    // Comparing the squared length with 1e-10 treats an end point shorter than 0.00001 as not
    // given, without a square root; (3, 4, 0) gives 25 and is used as it is.
    const float endLengthSquared = endPos.x * endPos.x + endPos.y * endPos.y + endPos.z * endPos.z;
    const eng::Vec3 end =
        endLengthSquared < 1e-10f ? root->GetRewardEndPos(rewardType, rewardIdx, curui) : endPos;
    // A mode can only have come from a non-null root, so data is root's own user data here and
    // needs no test. Crediting before the flight keeps the balance independent of the template
    // loading.
    if (reward) data->SetReward(rewardType, rewardIdx, value, false);
    // The start is passed as the middle point too, so the first move stands still and the icon
    // travels only in the final flight.
    GoodsGetEffect(start, start, end, rewardType, rewardIdx, rewardGrade, value, std::move(OnEnd), delay,
                   std::move(viewText), reward, underOrder, kOpeningState, iscurrencytext);
}

void GoodsEffectPlayer::GoodsGetEffect(eng::Vec3 worldStartPos, eng::Vec3 worldMiddlePos,
                                       eng::Vec3 worldEndPos, int32_t goodsType, int32_t goodsIdx,
                                       int32_t goodsGrade, const eng::BigInteger& goodsCnt,
                                       std::function<void()> OnEnd, float delay, std::string viewText,
                                       bool isreward, bool underOrder, std::string ani,
                                       bool /*iscurrencytext*/) {
    // The callback owns copies of its inputs, so it does not depend on this call's arguments still
    // existing; [=] copies even goodsCnt, which is a reference parameter. It is mutable so that
    // OnEnd can be moved on into Set.
    eng::Assets::Instantiate(
        kTemplateAddress, nullptr, true,
        [=, OnEnd = std::move(OnEnd), viewText = std::move(viewText),
         ani = std::move(ani)](eng::SceneObject* instance) mutable {
            if (!instance) {
                // The loader has said what went wrong with the template.
                LandWithoutEffect(goodsType, goodsIdx, OnEnd);
                return;
            }
            GameRoot* root = GameRoot::GetInstance();
            // Parented before Set, because PlaceAt flattens the depth in the parent's space.
            if (eng::Transform* screenRoot = root ? root->UISystem().UIRootT() : nullptr)
                instance->GetTransform().SetParent(screenRoot, false);
            GoodEffect* effect = instance->GetComponent<GoodEffect>();
            if (!effect) {
                eng::Log::Errorf("GoodsEffectPlayer: \"{}\" has no GoodEffect; nothing flies",
                                 kTemplateAddress);
                eng::Assets::Release(instance);
                LandWithoutEffect(goodsType, goodsIdx, OnEnd);
                return;
            }
            effect->Set(worldStartPos, worldMiddlePos, worldEndPos, goodsType, goodsIdx, goodsGrade, goodsCnt,
                        std::move(OnEnd), delay, viewText, isreward, ani);
            if (eng::ui::Canvas* canvas = instance->GetComponent<eng::ui::Canvas>(); canvas && underOrder)
                canvas->SetSortingOrder(kUnderOrder);
        });
}
