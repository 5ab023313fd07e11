#pragma once
// A clip keys properties of named children over time, linearly between keys:
//     {"name": "show", "length": 0.3, "loop": false,
//      "tracks": [
//        {"path": "Panel", "property": "scale", "keys": [[0, [0.8, 0.8]], [0.3, [1, 1]]]},
//        {"path": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value":
//        1}]},
//        {"path": "Panel/Close", "property": "active", "keys": [[0, false], [0.25, true]]}],
//      "events": [{"time": 0.3, "method": "OnShown"}]}
// path: child names from the animated object ("A/B"; "" is the object itself). Properties and values:
//   position  local position, world units: [x, y] or [x, y, z] (z 0 when absent)
//   scale     local scale: a number (uniform) or [x, y] / [x, y, z] (z 1 when absent)
//   rotation  local rotation, degrees about z: a number
//   alpha     0..1: a number
//   color     "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] each 0..1
//   active    true/false; holds from its key to the next (no blending)
// length: seconds (default: the last key's or event's time). Before the first key a track holds the
// first value, after the last the last value. events call a registered method without argument
// (ComponentRegistry) on the animated object's components when playback passes their time.
#include <array>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace eng::anim {

enum class AnimProperty : uint8_t { Position, Scale, Rotation, Alpha, Color, Active };

struct ClipKey {
    float time = 0.f;              // seconds from the clip's start
    std::array<float, 4> value{};  // xyz / rgba / [0] for one number (active: 0 or 1)
};

struct ClipTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<ClipKey> keys;  // sorted by time
    void Serialize(Fields& f);

    // The value at `time` seconds.
    std::array<float, 4> Sample(float time) const;
};

struct ClipEvent {
    float time = 0.f;  // seconds
    std::string method;
    void Serialize(Fields& f);
};

struct AnimationClip {
    std::string name;
    float length = 0.f;  // seconds, ≥ 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time
    void Serialize(Fields& f);
};

}  // namespace eng::anim
