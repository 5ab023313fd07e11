#pragma once
// A rig: sprite parts in a hierarchy, skins that swap their sprites, and named animations made of
// procedural motion per part. The stand-in for skeletal animation; a settings asset under
// assets/Art/rigs/:
//     {"type": "Rig", "atlas": "Art/Otters", "skins": ["default", "pirate"],
//      "parts": [
//        {"name": "body", "sprite": "OtterBody", "offset": [0, 0.45]},
//        {"name": "head", "parent": "body", "sprite": "OtterHead", "offset": [0, 0.5], "pivot": [0, -0.2],
//         "skins": [{"skin": "pirate", "sprite": "OtterHeadPirate"}]},
//        {"name": "tail", "parent": "body", "sprite": "OtterTail", "offset": [-0.35, -0.3]}],
//      "animations": [
//        {"name": "idle", "length": 1.2, "poses": [
//           {"part": "body", "bob": 0.03, "frequency": 0.8333},
//           {"part": "tail", "rotate": 8, "frequency": 0.8333, "phase": 0.25}]},
//        {"name": "napend", "length": 0.6, "poses": [
//           {"part": "head", "keys": [{"time": 0, "offset": [0, -0.1], "rotation": -15},
//                                     {"time": 0.6, "offset": [0, 0], "rotation": 0}]}]}]}
// Part: `offset` (world units) places the part's joint in its parent (the object itself for no parent);
// `pivot` (world units) is where the joint sits relative to the sprite's own pivot, so rotations turn
// about the joint; `scale` defaults to [1, 1]; `sprite` is the default skin's sprite ("" draws nothing),
// `skins` override it per skin; `hidden` parts are drawn only by animations whose pose says "show"
// (a vehicle under the rider), and a pose with "hide" hides its part. Parents come before their children;
// parts draw in file order.
// Pose: sinusoidal `bob` (y, world units), `sway` (x, world units), `rotate` (degrees) and `pulse`
// (scale fraction) at `frequency` cycles per second, shifted by `phase` (0..1 of a cycle), plus keyed
// `keys` (offset, rotation, scale; linear between keys). A loop is seamless when frequency × length is
// a whole number. Animation `length` is seconds (> 0).
//
// Loading refuses, with one line naming the file and the entry: a parent or pose naming a missing part,
// a skin entry naming an unknown skin, and a sprite the atlas does not have (checked when "atlas" is set;
// sprites need an atlas).
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Vec.h"

namespace eng::anim {

struct RigSkinSprite {
    std::string skin;
    std::string sprite;
    void Serialize(Fields& f);
};

struct RigPart {
    std::string name;
    std::string parent;  // "" = the rig's root
    std::string sprite;  // default skin
    std::vector<RigSkinSprite> skins;
    Vec2 offset;  // world units, in the parent
    Vec2 pivot;   // world units, the joint relative to the sprite's pivot
    Vec2 scale{1.f, 1.f};
    bool hidden = false;  // drawn only where an animation shows it
    int drawOrder = 0;    // lower draws first; ties keep file order
    void Serialize(Fields& f);

    int parentIndex = -1;  // resolved at load
    // The sprite for skin `skinIndex` (index into Rig::Skins(); -1 or no override: the default).
    const std::string& SpriteFor(int skinIndex, const std::vector<std::string>& skinNames) const;
};

struct RigKey {
    float time = 0.f;      // seconds
    Vec2 offset;           // world units, added to the part's offset
    float rotation = 0.f;  // degrees
    Vec2 scale{1.f, 1.f};  // times the part's scale
    void Serialize(Fields& f);
};

struct RigPose {
    std::string part;
    float bob = 0.f;        // world units of y amplitude
    float sway = 0.f;       // world units of x amplitude
    float rotate = 0.f;     // degrees of amplitude
    float pulse = 0.f;      // scale amplitude (0.05 = ±5 %), y grows while x shrinks
    float frequency = 1.f;  // cycles per second
    float phase = 0.f;      // 0..1 of a cycle
    std::vector<RigKey> keys;
    bool show = false;  // draws a hidden part during this animation
    bool hide = false;  // does not draw the part during this animation
    void Serialize(Fields& f);

    int partIndex = -1;
};

struct RigAnimationDef {
    std::string name;
    float length = 1.f;  // seconds
    std::vector<RigPose> poses;
    void Serialize(Fields& f);

    std::vector<char> visible;  // per part, resolved at load
};

class Rig : public SettingsAsset {
  public:
    void Serialize(Fields& f) override;

    const std::string& Atlas() const { return atlas_; }
    const std::vector<std::string>& Skins() const { return skins_; }
    const std::vector<RigPart>& Parts() const { return parts_; }
    const std::vector<RigAnimationDef>& Animations() const { return animations_; }
    // Part indexes in the order they are drawn.
    const std::vector<size_t>& DrawOrder() const { return drawOrder_; }

    int FindPart(std::string_view name) const;
    int FindSkin(std::string_view name) const;
    int FindAnimation(std::string_view name) const;
    // Whether `part` is drawn during `animation` (-1: the rest pose).
    bool PartVisible(int animation, size_t part) const;

  private:
    std::string atlas_;
    std::vector<std::string> skins_;
    std::vector<RigPart> parts_;
    std::vector<RigAnimationDef> animations_;
    std::vector<size_t> drawOrder_;
};

}  // namespace eng::anim
