#pragma once
// eng::anim::RigAnimation: plays a rig's animations (Rig.h) on its object and draws the parts through the
// renderer (when one is open) in LateUpdate, sorted as one sprite at the object's world y.
//
// One track: SetAnimation starts a named animation from its start (also the one already playing) with
// a loop flag. The complete notice carries the animation's name: a one-shot sends it once, when it
// reaches its end (it then holds its last pose); a looping animation sends it at the end of every loop,
// as each loop completes. A listener may start another animation; the rest of that frame's time is then
// dropped. Time advances in Update by the scaled frame time × TimeScale.
//
// Template fields: {"type": "RigAnimation", "rig": "Art/rigs/Otter", "skin": "default",
//                   "animation": "idle", "loop": true, "timeScale": 1, "color": "#FFFFFF",
//                   "sortingLayer": "Default", "orderInLayer": 0}
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/IColorTarget.h"
#include "engine/anim/rig/Rig.h"
#include "engine/anim/rig/RigPoser.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Component.h"
#include "engine/gfx/Sprite.h"
#include "engine/rx/Subject.h"

namespace eng::gfx {
class Renderer;
}

namespace eng::anim {

class RigAnimation : public Component, public IColorTarget {
  public:
    void SetRig(std::shared_ptr<const Rig> rig);
    const Rig* GetRig() const { return rig_.get(); }

    // False (and a warning) for a name the rig does not have. Before the rig has loaded the request is
    // kept and applied when it arrives.
    bool SetAnimation(std::string_view name, bool loop);
    std::string_view AnimationName() const;
    bool Loop() const { return loop_; }
    float Time() const { return time_; }  // seconds into the animation
    float Length() const;                 // seconds, from the rig file (0 without an animation)

    // False (and a warning) for an unknown skin; "default" (or "") is the parts' own sprites.
    bool SetSkin(std::string_view name);
    std::string_view SkinName() const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }  // 1 = authored speed

    // Complete notices (see above); keep the subscription as long as the handler should run.
    [[nodiscard]] rx::Subscription OnComplete(std::function<void(const std::string& animation)> handler) {
        return complete_.Subscribe(std::move(handler));
    }

    // Each part in draw order: its name, where its sprite is drawn from (world space; the sprite's own
    // pivot sits at the origin) and its sprite name for the current skin ("" for a bare joint or a part
    // the current animation hides).
    template <class F>
    void ForEachPart(F&& fn) const;
    // The joint of `part` in world space (for attaching things to it), or nullopt.
    std::optional<Affine2> PartToWorld(std::string_view part) const;

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    // Steps the animation by `seconds` of animation time now (normally done every frame).
    void Advance(float seconds);
    // Submits the parts (called in LateUpdate when a renderer is open).
    void Submit(gfx::Renderer& renderer);

    void Serialize(Fields& f) override;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void PollRig();
    void Evaluate();
    const std::string& SpriteName(size_t part) const;

    std::string address_;
    std::shared_ptr<AssetRequest<Rig>> request_;
    std::shared_ptr<const Rig> rig_;
    std::vector<Affine2> pose_;            // part joints in object space, current time
    std::vector<gfx::SpritePtr> sprites_;  // per part for the current skin, resolved when first drawn
    bool spritesResolved_ = false;
    int animation_ = -1;
    int skin_ = -1;
    std::string skinName_;          // as requested (also before the rig arrived)
    std::string waitingAnimation_;  // requested before the rig arrived (or from the template)
    bool loop_ = true;
    bool completed_ = false;  // a one-shot sent its notice
    float time_ = 0.f;
    float timeScale_ = 1.f;
    uint32_t playSerial_ = 0;  // bumped by SetAnimation: a listener started something else
    Color color_ = Color::White();
    std::string sortingLayer_ = "Default";
    int orderInLayer_ = 0;
    int sortingLayerIndex_ = -1;  // resolved when first drawn
    rx::Subject<std::string> complete_;
};

template <class F>
void RigAnimation::ForEachPart(F&& fn) const {
    if (!rig_) return;
    const Affine2 toWorld = GetTransform().LocalToWorld();
    const auto& parts = rig_->Parts();
    for (size_t i : rig_->DrawOrder())
        fn(std::string_view(parts[i].name), toWorld * SpritePlacement(parts[i], pose_[i]),
           std::string_view(SpriteName(i)));
}

}  // namespace eng::anim
