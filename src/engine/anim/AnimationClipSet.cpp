/*
 * Reads a list of clips and refuses it when two share a name, so that a lookup by name has one
 * answer.
 */
#include "engine/anim/AnimationClipSet.h"

#include <fmt/format.h>
#include "engine/assets/Fields.h"

namespace eng::anim {

void AnimationClipSet::Serialize(Fields& f) {
    f.Field("clips", clips_);
    if (!f.IsReading() || f.Failed()) return;
    // Find returns the first match, so a repeat finds an earlier clip: with names a, b, a, index 2
    // gets index 0 and fails.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (Find(clips_[i].name) != &clips_[i])
            return f.Context()->Fail(fmt::format("/clips/{}/name", i),
                                     fmt::format("clip '{}' is written twice", clips_[i].name));
}

const AnimationClip* AnimationClipSet::Find(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace eng::anim
