/*
 * Plays one clip at a time by moving time_ forward and handing the pose and events to ClipBinding.
 * Clips arrive through an asset request, polled in Awake and Update, or directly through SetClips.
 * An enable that comes before them is remembered in wantsAutoPlay_ and honoured by SetClips.
 */
#include "engine/anim/LegacyAnimation.h"

#include <cmath>
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

namespace eng::anim {

void LegacyAnimation::Serialize(Fields& f) {
    f.Field("clips", address_);
    f.Field("clip", defaultClip_);
    f.Field("playAutomatically", playAutomatically_);
}

void LegacyAnimation::Awake() {
    if (!address_.empty() && !clips_) {
        request_ = Assets::Load<AnimationClipSet>(address_);
        PollClips();
    }
}

void LegacyAnimation::PollClips() {
    if (!request_ || !request_->IsDone()) return;
    auto loaded = request_->Shared();
    request_.reset();
    if (loaded) SetClips(std::move(loaded));
}

void LegacyAnimation::SetClips(std::shared_ptr<const AnimationClipSet> clips) {
    // The pointer leads into the old set, and clearing it also makes the next Play rebind its
    // targets.
    playing_ = nullptr;
    clips_ = std::move(clips);
    if (wantsAutoPlay_ && IsActiveAndEnabled()) {
        wantsAutoPlay_ = false;
        Play();
    }
}

void LegacyAnimation::OnEnable() {
    if (!playAutomatically_) return;
    if (clips_)
        Play();
    else
        wantsAutoPlay_ = true;
}

bool LegacyAnimation::Play() {
    return Play(defaultClip_);
}

bool LegacyAnimation::Play(std::string_view clip) {
    if (!clips_ || !IsActiveAndEnabled()) return false;
    const AnimationClip* found = clips_->Find(clip);
    if (!found) return false;
    // Restarting the clip that is playing keeps the targets already found.
    if (found != playing_) binding_.Reset(*found);
    playing_ = found;
    time_ = 0.f;
    fresh_ = true;
    binding_.Apply(*found, 0.f, GetSceneObject());
    return true;
}

void LegacyAnimation::Stop() {
    playing_ = nullptr;
    wantsAutoPlay_ = false;
}

void LegacyAnimation::Update() {
    PollClips();
    Advance(Time::DeltaTime());
}

void LegacyAnimation::Advance(float seconds) {
    const AnimationClip* clip = playing_;
    if (!clip || !IsActiveAndEnabled()) return;
    const std::shared_ptr<const AnimationClipSet> keep = clips_;  // an event may swap the set
    SceneObject& root = GetSceneObject();
    // The float just below zero lets an event at time 0 pass the strict `from` test on the first
    // step.
    const float from = fresh_ ? std::nextafter(0.f, -1.f) : time_;
    fresh_ = false;
    time_ += seconds;
    const float length = clip->length;
    if (clip->loop && length > 0.f) {
        // Fire each cycle passed (landing on a cycle's end starts the next one, time-0 events included);
        // a callback may stop or replace the clip.
        float a = from;
        float b = time_;
        // With length 1, going from 0.9 to 2.2 fires 0.9 to 1, then the whole cycle, then 0 to
        // 0.2. At most four windows run per step.
        for (int loops = 0; loops < 4 && b >= 0.f; ++loops) {
            if (!ClipBinding::FireEvents(*clip, a, std::min(b, length), root) || playing_ != clip) return;
            a = -1.f;
            b -= length;
        }
        // Drops whole cycles, so 2.2 becomes 0.2.
        time_ = std::fmod(time_, length);
        binding_.Apply(*clip, time_, root);
        return;
    }
    const bool ends = time_ >= length;
    if (ends) time_ = length;
    if (!binding_.Apply(*clip, time_, root)) return;
    // End before the events run, so an event that plays again is not undone.
    if (ends) playing_ = nullptr;
    ClipBinding::FireEvents(*clip, from, time_, root);
}

}  // namespace eng::anim
