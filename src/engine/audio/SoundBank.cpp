/*
 * Loads the recipes, refuses a repeated name and makes one clip per recipe at the same index,
 * which is how a lookup by name reaches its clip.
 */
#include "engine/audio/SoundBank.h"

#include <fmt/format.h>
#include "engine/assets/Fields.h"
#include "engine/audio/Audio.h"

namespace eng::audio {

void SoundBank::Serialize(Fields& f) {
    f.Field("sounds", sounds_);
    if (!f.IsReading() || f.Failed()) return;
    // Each name is compared with the ones before it, so the error lands on the later entry: for a,
    // b, a it is /sounds/2/name.
    for (size_t i = 0; i < sounds_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (sounds_[j].name == sounds_[i].name)
                return f.Context()->Fail(fmt::format("/sounds/{}/name", i),
                                         fmt::format("sound '{}' is written twice", sounds_[i].name));
        }
    }
    // At the device's rate; each is synthesised when it first plays.
    Audio::EnsureOpen();
    clips_.clear();
    clips_.reserve(sounds_.size());
    for (const SoundRecipe& recipe : sounds_) clips_.push_back(AudioClip::FromRecipe(recipe));
}

std::shared_ptr<AudioClip> SoundBank::Find(std::string_view name) const {
    for (size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].name == name) return clips_[i];
    return nullptr;
}

}  // namespace eng::audio
