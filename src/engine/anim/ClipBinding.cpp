/*
 * Samples a clip's tracks and writes the values into the objects under a root, and separately
 * calls the methods named by its events. Apply sizes the target list, has Resolve look up a
 * track's object on first need, then writes by property kind. FireEvents uses none of that state,
 * only the clip and a time window. Both can run code that switches the root off, so their false
 * result tells the caller to stop.
 */
#include "engine/anim/ClipBinding.h"

#include <cmath>
#include "engine/anim/IColorTarget.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/tween/IFadeable.h"

namespace eng::anim {

namespace {

// Absolute tolerance: 0.5 and 0.5000005 count as equal. From 16 upwards neighbouring floats are
// already further apart than this, so there any change counts. A NaN compares as not different.
bool Differs(float a, float b) {
    return std::abs(a - b) > 1e-6f;
}
bool Differs(Vec3 a, Vec3 b) {
    return Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z);
}

// Tries the interfaces in the same order as WriteColor, so a read and the write after it reach the
// same one.
Color ReadColor(Component& c) {
    if (auto* t = dynamic_cast<IColorTarget*>(&c)) return t->GetColor();
    if (auto* s = dynamic_cast<gfx::SpriteRenderer*>(&c)) return s->GetColor();
    return Color::White();
}

void WriteColor(Component& c, Color color) {
    if (auto* t = dynamic_cast<IColorTarget*>(&c))
        t->SetColor(color);
    else if (auto* s = dynamic_cast<gfx::SpriteRenderer*>(&c))
        s->SetColor(color);
}

}  // namespace

// Fresh entries also clear missingReported, so a child that was missing is searched for, and
// warned about, again.
void ClipBinding::Reset(const AnimationClip& clip) {
    targets_.assign(clip.tracks.size(), Target{});
}

void ClipBinding::Resolve(const ClipTrack& track, Target& target, SceneObject& root) {
    SceneObject* object = &root;
    // An empty path or "." means the root itself.
    if (!track.path.empty() && track.path != ".") {
        Transform* found = root.GetTransform().Find(track.path);
        object = found ? &found->GetSceneObject() : nullptr;
    }
    if (!object) {
        if (!target.missingReported)
            Log::Warningf("animation: '{}' has no child '{}' to animate", root.Name(), track.path);
        // Also stops Apply from searching on every call; a child added later is found only after
        // Reset.
        target.missingReported = true;
        return;
    }
    target.object = object;
    // Components are looked up together with the object, so one added later goes unnoticed while
    // that object lives.
    if (track.property == AnimProperty::Alpha || track.property == AnimProperty::Color) {
        if (auto* fade = object->GetComponent<tween::IFadeable>())
            target.fade = dynamic_cast<Component*>(fade);
        if (auto* color = object->GetComponent<IColorTarget>())
            target.color = dynamic_cast<Component*>(color);
        else if (auto* sprite = object->GetComponent<gfx::SpriteRenderer>())
            target.color = sprite;
    }
}

bool ClipBinding::Apply(const AnimationClip& clip, float time, SceneObject& root) {
    // Catches only a different track count. A caller switching to another clip with equally many
    // tracks must call Reset itself.
    if (targets_.size() != clip.tracks.size()) Reset(clip);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        Target& target = targets_[i];
        if (!target.object && !target.missingReported) Resolve(track, target, root);
        SceneObject* object = target.object.Get();
        if (!object || object->IsDestroying()) continue;
        const std::array<float, 4> v = track.Sample(time);
        Transform& tr = object->GetTransform();
        switch (track.property) {
            case AnimProperty::Position: {
                const Vec3 p{v[0], v[1], v[2]};
                if (Differs(tr.LocalPosition(), p)) tr.SetLocalPosition(p);
                break;
            }
            case AnimProperty::Scale: {
                const Vec3 s{v[0], v[1], v[2]};
                if (Differs(tr.LocalScale(), s)) tr.SetLocalScale(s);
                break;
            }
            case AnimProperty::Rotation:
                if (Differs(tr.LocalRotation(), v[0])) tr.SetLocalRotation(v[0]);
                break;
            case AnimProperty::Alpha:
                // A fade component wins for alpha. Otherwise the colour is read back first so that
                // its red, green and blue survive the write.
                if (Component* fade = target.fade.Get()) {
                    dynamic_cast<tween::IFadeable*>(fade)->SetAlpha(v[0]);
                } else if (Component* color = target.color.Get()) {
                    Color c = ReadColor(*color);
                    c.a = v[0];
                    WriteColor(*color, c);
                }
                break;
            case AnimProperty::Color:
                // Here the colour target wins; with only a fade component, the key's fourth value
                // is all that can be used.
                if (Component* color = target.color.Get())
                    WriteColor(*color, Color{v[0], v[1], v[2], v[3]});
                else if (Component* fade = target.fade.Get())
                    dynamic_cast<tween::IFadeable*>(fade)->SetAlpha(v[3]);
                break;
            case AnimProperty::Active: {
                const bool active = v[0] > 0.5f;
                if (object->ActiveSelf() != active) {
                    object->SetActive(active);
                    // Checked right after the switch, before a later track touches the root again.
                    if (!root.ActiveInHierarchy()) return false;
                }
                break;
            }
        }
    }
    return true;
}

// The window is open at `from` and closed at `to`: for 1.0 to 1.5 an event at 1.0 is skipped and
// one at 1.5 fires, so adjoining windows never fire an event twice.
bool ClipBinding::FireEvents(const AnimationClip& clip, float from, float to, SceneObject& root) {
    if (clip.events.empty() || to <= from) return true;
    Ref<SceneObject> keep(&root);
    for (const ClipEvent& e : clip.events) {
        if (e.time <= from || e.time > to) continue;
        // Indexed, with the size read afresh, because a called method may add or remove components
        // and invalidate iterators.
        for (size_t i = 0; i < root.Components().size(); ++i) {
            Component* c = root.Components()[i].get();
            if (c->IsDestroying()) continue;
            const ComponentMethod* m = ComponentRegistry::FindMethod(*c, e.method);
            if (!m || m->argument != MethodArgumentKind::None) continue;
            m->call(*c, MethodArgument{});
            // The liveness test must come first, since `root` may refer to a destroyed object by
            // now.
            if (!keep.IsAlive() || !root.ActiveInHierarchy()) return false;
        }
    }
    return true;
}

}  // namespace eng::anim
