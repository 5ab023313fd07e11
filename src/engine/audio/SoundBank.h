#pragma once
// A settings asset of sound recipes (SoundRecipe.h), synthesised into clips when it loads:
//     {"type": "SoundBank", "sounds": [{"name": "pickup", "voices": [...]}, ...]}
// No audio file is ever committed: every sound the game plays is written down here.
#include <memory>
#include <string_view>
#include <vector>
#include "engine/assets/SettingsAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng::audio {

class SoundBank : public SettingsAsset {
  public:
    void Serialize(Fields& f) override;

    // The clip made from the recipe called `name`, or null.
    std::shared_ptr<AudioClip> Find(std::string_view name) const;
    const std::vector<SoundRecipe>& Recipes() const { return sounds_; }
    const std::vector<std::shared_ptr<AudioClip>>& Clips() const { return clips_; }

  private:
    std::vector<SoundRecipe> sounds_;
    std::vector<std::shared_ptr<AudioClip>> clips_;  // one per recipe, same order
};

}  // namespace eng::audio
