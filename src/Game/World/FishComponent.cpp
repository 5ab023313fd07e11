/*
 * Moves one pooled item from holder to holder and keeps it attached in between. Set readies it for
 * a kind, FishInBucketAction sends it jumping to a holder, and Land attaches it, after which
 * LateUpdate places it over the holder each frame. ClearObj ends the use and hands the item back
 * through OnEnd. Target and IsTracking carry the state: a target without tracking means the item
 * is still in flight.
 */
#include "Game/World/FishComponent.h"

#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/Define/FishInfo.h"
#include "Quilmar/Table/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kJumpPower = 3.f;  // world units over the straight line
}

void FishComponent::Set(int32_t fishidx, State startstate) {
    // A jump left over from the previous use would go on moving the item and land it, so it is
    // stopped before anything else is set.
    eng::tween::KillAll(GetSceneObject());
    Target.Reset();
    IsTracking = false;
    LivingFishAnim(false);
    FishIdx = fishidx;
    CurState = startstate;
    const auto* fishes = Quilmar::Tables::Find<Quilmar::FishInfo>();
    const Quilmar::FishInfoData* row = fishes ? fishes->GetData(fishidx) : nullptr;
    if (!row) return;  // an unknown kind keeps the icon of the previous use
    LivingType = row->living_type();
    const Config* config = Config::Instance();
    if (eng::gfx::SpriteRenderer* icon = FishIcon.Get(); icon && config)
        if (eng::gfx::SpritePtr sprite = config->GetIngameImg(row->icon())) icon->SetSprite(sprite);
}

void FishComponent::FishInBucketAction(eng::SceneObject* tr, std::function<void(FishComponent*)> fishaction,
                                       float time, float ypos) {
    TargetYPos = ypos;
    // Tracking must be off during the flight, or LateUpdate would pull the item back onto a holder
    // every frame.
    IsTracking = false;
    Target = tr;
    eng::tween::KillAll(GetSceneObject());
    if (!tr) {
        landAction_ = nullptr;
        return;
    }
    landAction_ = std::move(fishaction);
    // Here the landing action runs before this call returns, so callers must have their own state
    // ready first.
    if (time <= 0.f) {
        Land();
        return;
    }
    // The landing point is fixed at take-off. If the holder moves meanwhile, Land corrects the
    // position in one step.
    const eng::Vec3 holder = tr->GetTransform().Position();
    eng::tween::Jump(GetSceneObject(), {holder.x, holder.y + ypos, holder.z}, kJumpPower, 1, time)
        .SetEase(eng::tween::Ease::InOutQuad)
        .OnComplete([self = eng::Ref<FishComponent>(this)] {
            if (FishComponent* fish = self.Get()) fish->Land();
        });
}

void FishComponent::Land() {
    // Taken out first: the action may send this item on its next jump.
    std::function<void(FishComponent*)> action = std::move(landAction_);
    landAction_ = nullptr;
    eng::SceneObject* holder = Target.Get();
    // A holder destroyed during the flight leaves the item where it is, untracked, and the action
    // is dropped.
    if (!holder) return;
    IsTracking = true;
    eng::Transform& t = GetTransform();
    t.SetParent(&holder->GetTransform(), true);
    t.SetLocalRotation(0.f);
    t.SetLocalScale({1.f, 1.f, 1.f});
    LateUpdate();  // sits on the holder from the landing frame on
    if (action) action(this);
}

void FishComponent::LivingFishAnim(bool isactive) {
    if (eng::anim::Animator* anim = Anim.Get()) anim->SetEnabled(isactive && LivingType != 0);
}

void FishComponent::ClearObj() {
    eng::tween::KillAll(GetSceneObject());
    IsTracking = false;
    Target.Reset();
    landAction_ = nullptr;  // its jump was stopped
    // OnEnd is moved out and emptied before the call, so a callback that clears or reuses the item
    // cannot run it twice.
    std::function<void(bool)> end = std::move(OnEnd);
    OnEnd = nullptr;
    if (end) end(true);
}

void FishComponent::LateUpdate() {
    if (!IsTracking) return;
    eng::SceneObject* holder = Target.Get();
    if (!holder) return;
    const eng::Vec3 p = holder->GetTransform().Position();
    GetTransform().SetPosition({p.x, p.y + TargetYPos, p.z});
}

void FishComponent::Serialize(eng::Fields& fields) {
    eng::Component::Serialize(fields);
    fields.Field("FishIcon", FishIcon);
    fields.Field("Anim", Anim);
}
