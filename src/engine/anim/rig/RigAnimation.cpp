/*
 * Plays a rig's animations on an object and submits a sprite for each visible part. Skin and
 * animation choices made before the rig arrives are kept by name and applied by SetRig. Update
 * then advances time and refreshes pose_, and LateUpdate submits the result. pose_ and sprites_
 * run parallel to the rig's parts, so SetRig resizes both. playSerial_ grows whenever a rig is set
 * or an animation starts, which is how Advance notices that a listener changed playback.
 */
#include "engine/anim/rig/RigAnimation.h"

#include <cmath>
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteAtlas.h"

namespace eng::anim {

namespace {
// A long frame never sends more complete notices than this.
constexpr int kMaxCompletesPerStep = 4;
// SpriteName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoSprite;
}  // namespace

void RigAnimation::Serialize(Fields& f) {
    f.Field("rig", address_);
    f.Field("skin", skinName_);
    // Read into the waiting name because it can become an index only once the rig is there.
    f.Field("animation", waitingAnimation_);
    f.Field("loop", loop_);
    f.Field("timeScale", timeScale_);
    f.Field("color", color_);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("orderInLayer", orderInLayer_);
    if (f.IsReading()) SetTimeScale(timeScale_);
}

void RigAnimation::Awake() {
    if (!address_.empty() && !rig_) {
        request_ = Assets::Load<Rig>(address_);
        PollRig();
    }
}

void RigAnimation::PollRig() {
    if (!request_ || !request_->IsDone()) return;
    auto loaded = request_->Shared();
    // Cleared even when loading failed, so a failed request is not polled again.
    request_.reset();
    if (loaded) SetRig(std::move(loaded));
}

void RigAnimation::SetRig(std::shared_ptr<const Rig> rig) {
    rig_ = std::move(rig);
    animation_ = -1;
    time_ = 0.f;
    // Tells an Advance still running further up the call stack that its animation is gone.
    ++playSerial_;
    skin_ = -1;
    spritesResolved_ = false;
    pose_.assign(rig_ ? rig_->Parts().size() : 0, Affine2{});
    sprites_.assign(pose_.size(), nullptr);
    if (!rig_) return;
    // Passes a copy, since SetSkin assigns to skinName_ and would otherwise read from the string
    // it is changing.
    if (!skinName_.empty()) SetSkin(std::string(skinName_));
    if (!waitingAnimation_.empty()) {
        std::string name = std::move(waitingAnimation_);
        waitingAnimation_.clear();
        SetAnimation(name, loop_);
    }
    // Needed when no animation started: the rest pose still has to be filled in.
    Evaluate();
}

// Without a rig this returns true for any name, which is checked only when the rig arrives. With
// one, an unknown name leaves the current animation running, and a known one restarts even if it
// is already playing.
bool RigAnimation::SetAnimation(std::string_view name, bool loop) {
    if (!rig_) {
        waitingAnimation_ = std::string(name);
        loop_ = loop;
        return true;
    }
    const int index = rig_->FindAnimation(name);
    if (index < 0) {
        Log::Warningf("rig '{}' on '{}' has no animation '{}'", rig_->Address(), GetSceneObject().Name(),
                      name);
        return false;
    }
    animation_ = index;
    loop_ = loop;
    time_ = 0.f;
    completed_ = false;
    ++playSerial_;
    Evaluate();
    return true;
}

std::string_view RigAnimation::AnimationName() const {
    if (!rig_ || animation_ < 0) return waitingAnimation_;
    return rig_->Animations()[static_cast<size_t>(animation_)].name;
}

float RigAnimation::Length() const {
    return rig_ && animation_ >= 0 ? rig_->Animations()[static_cast<size_t>(animation_)].length : 0.f;
}

bool RigAnimation::SetSkin(std::string_view name) {
    if (!rig_) {
        skinName_ = std::string(name);
        return true;
    }
    const int index = rig_->FindSkin(name);
    // An empty name or "default" is accepted even if the rig does not list it; index -1 then
    // selects the parts' default sprites.
    if (index < 0 && !name.empty() && name != "default") {
        Log::Warningf("rig '{}' on '{}' has no skin '{}'", rig_->Address(), GetSceneObject().Name(), name);
        return false;
    }
    skinName_ = std::string(name);
    skin_ = index;
    spritesResolved_ = false;
    return true;
}

std::string_view RigAnimation::SkinName() const {
    return skinName_.empty() ? std::string_view("default") : skinName_;
}

const std::string& RigAnimation::SpriteName(size_t part) const {
    if (!rig_ || part >= rig_->Parts().size() || !rig_->PartVisible(animation_, part)) return kNoSprite;
    return rig_->Parts()[part].SpriteFor(skin_, rig_->Skins());
}

void RigAnimation::Evaluate() {
    if (rig_) EvaluateRig(*rig_, animation_, time_, pose_);
}

// Uses the pose from the last Evaluate, mapping part space to the object and then to the world.
std::optional<Affine2> RigAnimation::PartToWorld(std::string_view part) const {
    if (!rig_) return std::nullopt;
    const int index = rig_->FindPart(part);
    if (index < 0 || static_cast<size_t>(index) >= pose_.size()) return std::nullopt;
    return GetTransform().LocalToWorld() * pose_[static_cast<size_t>(index)];
}

void RigAnimation::Update() {
    PollRig();
    Advance(Time::DeltaTime() * timeScale_);
}

void RigAnimation::Advance(float seconds) {
    if (!rig_ || animation_ < 0) return;
    const std::shared_ptr<const Rig> keep = rig_;  // a listener may swap the rig
    const RigAnimationDef& def = keep->Animations()[static_cast<size_t>(animation_)];
    const uint32_t serial = playSerial_;
    if (!completed_) time_ += seconds;
    // With a looping length of 1 and a time of 6.25, four notices bring the time to 2.25, and the
    // remainder below leaves 0.25. A one-shot stops at its length and sends a single notice.
    for (int n = 0; n < kMaxCompletesPerStep && time_ >= def.length && !completed_; ++n) {
        if (loop_)
            time_ -= def.length;
        else {
            time_ = def.length;
            completed_ = true;
        }
        complete_.OnNext(def.name);
        // The listener may have started something else, so neither the time nor the pose may be
        // touched on behalf of the old animation.
        if (playSerial_ != serial || IsDestroying() || !IsActiveAndEnabled()) return;
    }
    if (loop_ && time_ >= def.length) time_ = std::fmod(time_, def.length);
    Evaluate();
}

void RigAnimation::LateUpdate() {
    // Polled again so that a rig that finished loading after Update can be drawn this frame.
    PollRig();
    if (gfx::Renderer* renderer = gfx::Renderer::Get(); renderer && renderer->IsOpen()) Submit(*renderer);
}

void RigAnimation::Submit(gfx::Renderer& renderer) {
    if (!rig_) return;
    if (!spritesResolved_) {
        spritesResolved_ = true;
        // Covers hidden parts too, so a change of animation needs no new lookup; only a new skin
        // or rig does.
        for (size_t i = 0; i < sprites_.size(); ++i) {
            const std::string& name = rig_->Parts()[i].SpriteFor(skin_, rig_->Skins());
            sprites_[i] = name.empty() ? nullptr : gfx::FindSprite(rig_->Atlas(), name);
        }
    }
    // Negative means not looked up yet. An unknown layer is stored as 0, so the warning is not
    // repeated each frame.
    if (sortingLayerIndex_ < 0) {
        sortingLayerIndex_ = Layers::SortingLayerIndex(sortingLayer_);
        if (sortingLayerIndex_ < 0) {
            Log::Warningf("rig on '{}': unknown sorting layer '{}', drawn in 'Default'",
                          GetSceneObject().Name(), sortingLayer_);
            sortingLayerIndex_ = 0;
        }
    }
    const Affine2 toWorld = GetTransform().LocalToWorld();
    // All parts share one key, taken from the object's own y, so the rig sorts against other
    // sprites as a unit.
    const gfx::SortKey key{sortingLayerIndex_, orderInLayer_, toWorld.ty};
    const auto& parts = rig_->Parts();
    for (size_t i : rig_->DrawOrder()) {
        const gfx::Sprite* sprite = sprites_[i].get();
        if (!sprite || !rig_->PartVisible(animation_, i)) continue;
        renderer.SubmitSprite(*sprite, toWorld * SpritePlacement(parts[i], pose_[i]), sprite->WorldSize(),
                              color_, false, false, key, gfx::Space::World);
    }
}

}  // namespace eng::anim
