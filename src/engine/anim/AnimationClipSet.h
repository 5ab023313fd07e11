#pragma once
// A settings asset of clips for LegacyAnimation: {"type": "AnimationClips", "clips": [...]}
// (AnimationClip.h).
#include <string_view>
#include <vector>
#include "engine/anim/AnimationClip.h"
#include "engine/assets/SettingsAsset.h"

namespace eng::anim {

class AnimationClipSet : public SettingsAsset {
  public:
    void Serialize(Fields& f) override;
    // The clip called `name`, or null.
    const AnimationClip* Find(std::string_view name) const;
    const std::vector<AnimationClip>& Clips() const { return clips_; }

  private:
    std::vector<AnimationClip> clips_;
};

}  // namespace eng::anim
