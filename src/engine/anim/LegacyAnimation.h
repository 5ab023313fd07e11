#pragma once
// eng::anim::LegacyAnimation: plays one clip at a time from a clip set (AnimationClipSet.h), without a state
// machine. A looping clip plays until stopped; a one-shot ends on its last pose and IsPlaying turns false.
// Clip events (AnimationClip.h) call methods on the object's components as playback passes them.
//
// Template fields: {"type": "LegacyAnimation", "clips": "Effect/Anim/Wiggle", "clip": "wiggle",
//                   "playAutomatically": true}
// `clip` is the default clip, played by Play() and, with playAutomatically, each time the object is
// enabled. Deactivation stops playback. Steps after Update, with the scaled frame time.
#include <memory>
#include <string>
#include <string_view>
#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/ClipBinding.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Component.h"

namespace eng::anim {

class LegacyAnimation : public Component {
  public:
    void SetClips(std::shared_ptr<const AnimationClipSet> clips);
    const AnimationClipSet* Clips() const { return clips_.get(); }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& DefaultClip() const { return defaultClip_; }
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // From the start; false (and nothing changes) when the clip is unknown or the object inactive.
    bool Play();
    bool Play(std::string_view clip);
    // Keeps the current pose.
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clip) const { return playing_ && playing_->name == clip; }
    // The clip playing, or "".
    std::string_view CurrentClip() const {
        return playing_ ? std::string_view(playing_->name) : std::string_view();
    }
    float Time() const { return time_; }  // seconds into the clip

    // Steps playback by `seconds` now (normally done every frame; tools and tests).
    void Advance(float seconds);

    void Serialize(Fields& f) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

  private:
    void PollClips();

    std::string address_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    std::shared_ptr<AssetRequest<AnimationClipSet>> request_;
    std::shared_ptr<const AnimationClipSet> clips_;
    const AnimationClip* playing_ = nullptr;  // inside clips_, which this component holds
    ClipBinding binding_;
    float time_ = 0.f;
    bool fresh_ = false;          // events at time 0 still to fire
    bool wantsAutoPlay_ = false;  // enabled before the clips arrived
};

}  // namespace eng::anim
