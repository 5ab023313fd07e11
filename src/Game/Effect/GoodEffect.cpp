/*
 * Flies one reward icon through a chain of deferred steps. Set fills in the icon, title and
 * amount, then builds a tween sequence whose moves go through PlaceAt and whose callbacks switch
 * the animator state and end in OnArrive. OnArrive does the landing's work and starts the
 * countdown that ends in ReleaseSelf. Each deferred step holds an eng::Ref to the effect and tests
 * it before use, so a step that comes due after the object is gone does nothing.
 */
#include "Game/Effect/GoodEffect.h"

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/PlayTimeSystem.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int32_t kCurrency = static_cast<int32_t>(Config::RewardType::Currency);
constexpr const char* kHideState = "Hide";

// In-quartic: starts slowly and speeds up with the fourth power of the time.
float InQuart(float t) {
    // For t from 0 to 1. Half the time gives 0.0625, about 6% of the way, while 0 and 1 map to
    // themselves, so a move begins and ends exactly on its points.
    return t * t * t * t;
}

void SetActive(eng::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void GoodEffect::Set(eng::Vec3 worldStartPos, eng::Vec3 worldMiddlePos, eng::Vec3 worldEndPos,
                     int32_t goodsType, int32_t goodsIdx, int32_t goodsGrade, const eng::BigInteger& goodsCnt,
                     std::function<void()> OnEnd, float delay, const std::string& viewText, bool /*isreward*/,
                     const std::string& aniName) {
    rewardType = goodsType;
    rewardIdx = goodsIdx;
    onEnd = std::move(OnEnd);
    const eng::Ref<GoodEffect> self(this);
    StartRoutine(WaitFrame(self));

    // Placed before the sequence is built, so that the icon waits at the start point while the
    // delay interval runs.
    PlaceAt(worldStartPos);
    if (eng::ui::Image* image = icon.Get()) {
        image->GetSceneObject().SetActive(true);
        image->SetSprite(ProjectUtility::GetRewardItemIconImg(goodsType, goodsIdx, goodsGrade));
    }
    if (eng::ui::Text* title = titleText.Get()) {
        title->GetSceneObject().SetActive(!viewText.empty());
        if (!viewText.empty()) title->SetText(viewText);
    }
    if (eng::ui::Text* count = itemCnt.Get()) {
        // The money test comes first, so a zero money amount still goes through
        // CalculateMoneyToString; for another reward 0 gives an empty text and 250 gives "250".
        const bool money =
            goodsType == kCurrency && goodsIdx == static_cast<int32_t>(Config::CurrencyID::Money);
        count->SetText(money                  ? ProjectUtility::CalculateMoneyToString(goodsCnt)
                       : goodsCnt.Sign() == 0 ? std::string()
                                              : goodsCnt.ToString());
    }
    PlayState(aniName);

    namespace tw = eng::tween;
    // Appended steps run one after another. With a 0.5 s delay, a title and the default times, the
    // final flight starts at 0.5 + 0.25 + 1.0 + 1.5 = 3.25 s and lands at 4.0 s.
    tw::Sequence flight = tw::NewSequence(GetSceneObject());
    flight.AppendInterval(delay);
    flight.Append(Move(worldStartPos, worldMiddlePos, firstMoveTime));
    flight.AppendInterval(firstEffectTime);
    if (!viewText.empty()) flight.AppendInterval(kTitleHoldSeconds);
    flight.AppendCallback([self] {
        if (GoodEffect* effect = self.Get()) effect->PlayState(kHideState);
    });
    flight.Append(Move(worldMiddlePos, worldEndPos, secondMoveTime));
    flight.AppendCallback([self] {
        if (GoodEffect* effect = self.Get()) effect->OnArrive();
    });
}

// Static, with the Ref taken by value, so the coroutine keeps its own copy across the wait; a
// member coroutine would resume on a raw this pointer.
eng::Routine GoodEffect::WaitFrame(eng::Ref<GoodEffect> self) {
    co_await eng::EndOfFrame();
    if (GoodEffect* effect = self.Get()) effect->ShowIconAndAmount();
}

eng::tween::Tween GoodEffect::Move(eng::Vec3 from, eng::Vec3 to, float seconds) {
    const eng::Ref<GoodEffect> self(this);
    eng::tween::Tween move = eng::tween::To<float>(
        GetSceneObject(), [] { return 0.f; },
        [self, from, to](float t) {
            if (GoodEffect* effect = self.Get()) effect->PlaceAt(from + (to - from) * InQuart(t));
        },
        1.f, seconds);
    // Linear, because the setter already applies InQuart; another ease would be compounded with
    // it.
    move.SetEase(eng::tween::Ease::Linear);
    return move;
}

void GoodEffect::ShowIconAndAmount() {
    if (eng::ui::Image* image = icon.Get()) image->GetSceneObject().SetActive(true);
    // Had the icon landed before this end of frame, showing the amount here would undo the hiding
    // done in OnArrive.
    if (eng::ui::Text* count = itemCnt.Get(); count && !arrived) count->GetSceneObject().SetActive(true);
}

void GoodEffect::PlayState(const std::string& state) {
    if (eng::anim::Animator* anim = animator.Get(); anim && !state.empty()) anim->Play(state, 0, 0.f);
}

void GoodEffect::PlaceAt(eng::Vec3 worldPos) {
    eng::Transform& t = GetTransform();
    t.SetPosition(worldPos);
    // Read back after the world position is set: x and y are then in the parent's space, and only
    // the depth is flattened.
    const eng::Vec3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, 0.f});
}

void GoodEffect::OnArrive() {
    arrived = true;
    if (eng::SceneObject* hit = hitEffect.Get()) {
        hit->SetActive(true);
        if (eng::ui::Image* image = icon.Get()) image->GetTransform().SetLocalScale(iconIdleScale);
        if (eng::ui::Text* count = itemCnt.Get()) count->GetSceneObject().SetActive(false);
    }
    SetActive(Bg ? &Bg->GetSceneObject() : nullptr, false);
    SetActive(Frame ? &Frame->GetSceneObject() : nullptr, false);
    // Runs before SyncHUDCurrency, so an end action that reads the HUD mirror finds it not yet
    // synced by this landing. An empty OnEnd is skipped.
    if (std::function<void()> end = std::move(onEnd)) end();
    if (rewardType == kCurrency)
        if (GameRoot* root = GameRoot::GetInstance()) root->UserData().SyncHUDCurrency(rewardIdx);
    const eng::Ref<GoodEffect> self(this);
    releaseCountDown = PlayTimeSystem::CreateCountDownObservable(kReleaseSeconds).Subscribe({}, [self] {
        if (GoodEffect* effect = self.Get()) effect->ReleaseSelf();
    });
}

void GoodEffect::ReleaseSelf() {
    releaseCountDown.Dispose();
    eng::Assets::Release(&GetSceneObject());
}

void GoodEffect::Serialize(eng::Fields& fields) {
    // The strings are the template's field names: a member can be renamed freely, but its string
    // has to stay.
    fields.Field("icon", icon);
    fields.Field("Bg", Bg);
    fields.Field("Frame", Frame);
    fields.Field("animator", animator);
    fields.Field("firstMoveTime", firstMoveTime);
    fields.Field("secondMoveTime", secondMoveTime);
    fields.Field("firstEffectTime", firstEffectTime);
    fields.Field("iconIdleScale", iconIdleScale);
    fields.Field("itemCnt", itemCnt);
    fields.Field("hitEffect", hitEffect);
    fields.Field("titleText", titleText);
}
