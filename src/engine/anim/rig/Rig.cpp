/*
 * Reads a rig and turns its names into indexes, draw order and visibility tables that playback can
 * use directly. Serialize checks skins first, then parts, then animations, since each stage looks
 * names up in the ones before it; sprites come last because they may need the atlas loaded. The
 * first failure ends the load, leaving later tables unfilled. The Find methods serve both these
 * checks and callers at run time.
 */
#include "engine/anim/rig/Rig.h"

#include <fmt/format.h>
#include <algorithm>
#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/gfx/SpriteAtlas.h"

namespace eng::anim {

void RigSkinSprite::Serialize(Fields& f) {
    f.Field("skin", skin);
    f.Field("sprite", sprite);
}

void RigPart::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("parent", parent);
    f.Field("sprite", sprite);
    f.Field("skins", skins);
    f.Field("offset", offset);
    f.Field("pivot", pivot);
    f.Field("scale", scale);
    f.Field("hidden", hidden);
    f.Field("drawOrder", drawOrder);
}

// The first matching entry wins. An override with an empty sprite is returned as it is, so it
// blanks the part for that skin instead of falling back to the default. The reference points into
// this part.
const std::string& RigPart::SpriteFor(int skinIndex, const std::vector<std::string>& skinNames) const {
    if (skinIndex >= 0 && static_cast<size_t>(skinIndex) < skinNames.size())
        for (const RigSkinSprite& s : skins)
            if (s.skin == skinNames[static_cast<size_t>(skinIndex)]) return s.sprite;
    return sprite;
}

void RigKey::Serialize(Fields& f) {
    f.Field("time", time);
    f.Field("offset", offset);
    f.Field("rotation", rotation);
    f.Field("scale", scale);
}

void RigPose::Serialize(Fields& f) {
    f.Field("part", part);
    f.Field("bob", bob);
    f.Field("sway", sway);
    f.Field("rotate", rotate);
    f.Field("pulse", pulse);
    f.Field("frequency", frequency);
    f.Field("phase", phase);
    f.Field("keys", keys);
    f.Field("show", show);
    f.Field("hide", hide);
}

void RigAnimationDef::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("length", length);
    f.Field("poses", poses);
}

// Returns the first match, which Serialize relies on to spot duplicates: a part at index 2 that is
// found at index 0 repeats a name.
int Rig::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Rig::FindSkin(std::string_view name) const {
    for (size_t i = 0; i < skins_.size(); ++i)
        if (skins_[i] == name) return static_cast<int>(i);
    return -1;
}

// An animation index outside the list, such as -1, falls back to the part's own hidden flag. The
// table lookup is in range because Serialize gives each animation one entry per part.
bool Rig::PartVisible(int animation, size_t part) const {
    if (part >= parts_.size()) return false;
    if (animation < 0 || static_cast<size_t>(animation) >= animations_.size()) return !parts_[part].hidden;
    return animations_[static_cast<size_t>(animation)].visible[part] != 0;
}

int Rig::FindAnimation(std::string_view name) const {
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Rig::Serialize(Fields& f) {
    f.Field("atlas", atlas_);
    f.Field("skins", skins_);
    f.Field("parts", parts_);
    f.Field("animations", animations_);
    // The checks and derived tables are for loading only; after a failed read the fields may be
    // incomplete.
    if (!f.IsReading() || f.Failed()) return;
    LoadContext& ctx = *f.Context();

    for (size_t s = 0; s < skins_.size(); ++s)
        if (FindSkin(skins_[s]) != static_cast<int>(s))
            return ctx.Fail(fmt::format("/skins/{}", s),
                            fmt::format("skin '{}' is written twice", skins_[s]));

    for (size_t p = 0; p < parts_.size(); ++p) {
        RigPart& part = parts_[p];
        const std::string at = fmt::format("/parts/{}", p);
        if (part.name.empty()) return ctx.Fail(at + "/name", "a part needs a name");
        if (FindPart(part.name) != static_cast<int>(p))
            return ctx.Fail(at + "/name", fmt::format("part '{}' is written twice", part.name));
        if (!part.parent.empty()) {
            part.parentIndex = FindPart(part.parent);
            // Accepts only a parent with a lower index, which rules out cycles and a part hanging
            // from itself. Part 2 may hang from 0 or 1, but not from 2 or 3. A part without a
            // parent keeps index -1.
            if (part.parentIndex < 0 || part.parentIndex >= static_cast<int>(p))
                return ctx.Fail(at + "/parent",
                                fmt::format("part '{}' hangs from '{}', which is not a part written "
                                            "before it",
                                            part.name, part.parent));
        }
        for (size_t k = 0; k < part.skins.size(); ++k)
            if (FindSkin(part.skins[k].skin) < 0)
                return ctx.Fail(fmt::format("{}/skins/{}/skin", at, k),
                                fmt::format("part '{}' names skin '{}', which is not in 'skins'", part.name,
                                            part.skins[k].skin));
    }

    drawOrder_.resize(parts_.size());
    for (size_t p = 0; p < parts_.size(); ++p) drawOrder_[p] = p;
    // Sorting must be stable to keep file order on ties: draw orders 0, -1, 0 give the part
    // indexes 1, 0, 2.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [this](size_t a, size_t b) { return parts_[a].drawOrder < parts_[b].drawOrder; });

    for (size_t a = 0; a < animations_.size(); ++a) {
        RigAnimationDef& anim = animations_[a];
        const std::string at = fmt::format("/animations/{}", a);
        if (anim.name.empty()) return ctx.Fail(at + "/name", "an animation needs a name");
        if (FindAnimation(anim.name) != static_cast<int>(a))
            return ctx.Fail(at + "/name", fmt::format("animation '{}' is written twice", anim.name));
        // RigAnimation subtracts the length once per cycle and takes a remainder by it, so zero or
        // less would break its stepping.
        if (anim.length <= 0.f)
            return ctx.Fail(at + "/length",
                            fmt::format("animation '{}' needs a length in seconds", anim.name));
        anim.visible.assign(parts_.size(), 1);
        // Starts from each part's hidden flag; the poses below then override it.
        for (size_t p = 0; p < parts_.size(); ++p) anim.visible[p] = parts_[p].hidden ? 0 : 1;
        for (size_t p = 0; p < anim.poses.size(); ++p) {
            RigPose& pose = anim.poses[p];
            if ((pose.partIndex = FindPart(pose.part)) < 0)
                return ctx.Fail(fmt::format("{}/poses/{}/part", at, p),
                                fmt::format("animation '{}' moves part '{}', which the rig does not have",
                                            anim.name, pose.part));
            // Hide is applied after show, so a pose with both hides its part. When several poses
            // name one part, the last one that sets a flag decides.
            if (pose.show) anim.visible[static_cast<size_t>(pose.partIndex)] = 1;
            if (pose.hide) anim.visible[static_cast<size_t>(pose.partIndex)] = 0;
            // Equal times pass, only a step backwards is refused. Starting at 1 lets a pose with
            // no key or a single key through.
            for (size_t k = 1; k < pose.keys.size(); ++k)
                if (pose.keys[k].time < pose.keys[k - 1].time)
                    return ctx.Fail(fmt::format("{}/poses/{}/keys/{}", at, p, k),
                                    "keys must be in time order");
        }
    }

    // Sprites: every name, default and per skin, must be in the atlas.
    std::shared_ptr<gfx::SpriteAtlas> atlas;
    for (size_t p = 0; p < parts_.size(); ++p) {
        const RigPart& part = parts_[p];
        // Returns true when loading may go on, and reports the failure itself otherwise, so
        // callers just return. An empty name draws nothing and needs no atlas.
        auto check = [&](const std::string& sprite, const std::string& where) {
            if (sprite.empty()) return true;
            if (atlas_.empty()) {
                ctx.Fail(where, fmt::format("part '{}' names sprite '{}' but the rig names no atlas",
                                            part.name, sprite));
                return false;
            }
            // Loaded at the first sprite name and kept for the rest, so a rig that names no
            // sprites never loads its atlas here.
            if (!atlas && !(atlas = Assets::LoadNow<gfx::SpriteAtlas>(atlas_))) {
                ctx.Fail("/atlas", fmt::format("atlas '{}' cannot be loaded", atlas_));
                return false;
            }
            if (atlas->Contains(sprite)) return true;
            ctx.Fail(where, fmt::format("part '{}' names sprite '{}', which atlas '{}' does not have",
                                        part.name, sprite, atlas_));
            return false;
        };
        const std::string at = fmt::format("/parts/{}", p);
        if (!check(part.sprite, at + "/sprite")) return;
        for (size_t k = 0; k < part.skins.size(); ++k)
            if (!check(part.skins[k].sprite, fmt::format("{}/skins/{}/sprite", at, k))) return;
    }
}

}  // namespace eng::anim
