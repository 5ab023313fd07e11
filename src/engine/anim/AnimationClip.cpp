/*
 * Reads animation clips from JSON fields, checks them and samples their tracks.
 * AnimationClip::Serialize reads its tracks and events, whose own Serialize methods reject
 * malformed entries with the path of the fault. Every key value is stored as four floats whatever
 * its property, so Sample can blend them with one loop. Sampling relies on the time order that
 * loading enforces.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/Fields.h"

namespace eng::anim {

namespace {

constexpr std::array<EnumName<AnimProperty>, 6> kPropertyNames{{
    {"position", AnimProperty::Position},
    {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation},
    {"alpha", AnimProperty::Alpha},
    {"color", AnimProperty::Color},
    {"active", AnimProperty::Active},
}};

// Returns -1 for a character that is not a hex digit, which the colour reader takes as a failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Elements the array does not supply keep the caller's defaults in out. maxCount must not exceed
// 4, the size of out. On failure, earlier elements may already have been overwritten.
bool ReadNumbers(const nlohmann::json& v, std::array<float, 4>& out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// One key's value for `property`; false with `error` when it has the wrong shape.
bool ReadValue(AnimProperty property, const nlohmann::json& v, std::array<float, 4>& out,
               std::string* error) {
    switch (property) {
        case AnimProperty::Position:
            out = {0, 0, 0, 0};
            if (ReadNumbers(v, out, 2, 3)) return true;
            if (error) *error = "a position is [x, y] or [x, y, z]";
            return false;
        case AnimProperty::Scale:
            // The defaults matter for the short form: [x, y] leaves z at 1, so depth is not
            // flattened.
            out = {1, 1, 1, 0};
            if (v.is_number()) {
                out[0] = out[1] = out[2] = v.get<float>();
                return true;
            }
            if (ReadNumbers(v, out, 2, 3)) return true;
            if (error) *error = "a scale is a number or [x, y] / [x, y, z]";
            return false;
        case AnimProperty::Rotation:
        case AnimProperty::Alpha:
            if (v.is_number()) {
                out = {v.get<float>(), 0, 0, 0};
                return true;
            }
            if (error) *error = "expected a number";
            return false;
        case AnimProperty::Active:
            if (v.is_boolean()) {
                // Stored as 1 or 0 to fit the common float form; Sample never blends it.
                out = {v.get<bool>() ? 1.f : 0.f, 0, 0, 0};
                return true;
            }
            if (error) *error = "expected true or false";
            return false;
        case AnimProperty::Color:
            // Alpha starts at 1, so "#RRGGBB" and [r, g, b] are opaque.
            out = {1, 1, 1, 1};
            if (v.is_string()) {
                const std::string s = v.get<std::string>();
                if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                    bool ok = true;
                    // Each step of two characters fills one channel, with s[0] being the '#'.
                    // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0. The bound stops
                    // after three pairs for 7 characters and four for 9.
                    for (size_t i = 0; i + 1 < s.size(); i += 2) {
                        int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                        if (hi < 0 || lo < 0)
                            ok = false;
                        else
                            out[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
                    }
                    if (ok) return true;
                }
            } else if (ReadNumbers(v, out, 3, 4)) {
                return true;
            }
            if (error) *error = "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
            return false;
    }
    return false;
}

}  // namespace

void ClipTrack::Serialize(Fields& f) {
    f.Field("path", path);
    f.Field("property", property, kPropertyNames);
    // The property has to be read before the keys, because it decides which value shape ReadValue
    // accepts.
    const nlohmann::json* raw = f.Raw("keys");
    if (!f.IsReading() || f.Failed()) return;
    const std::string here = f.Path().ToString();
    if (!raw || !raw->is_array() || raw->empty())
        return f.Context()->Fail(here + "/keys", "a track needs a list of keys");
    // Replaces earlier keys instead of adding to them. A failure further down leaves the keys read
    // so far in place.
    keys.clear();
    for (size_t i = 0; i < raw->size(); ++i) {
        const nlohmann::json& k = (*raw)[i];
        const nlohmann::json* time = nullptr;
        const nlohmann::json* value = nullptr;
        if (k.is_array() && k.size() == 2) {
            time = &k[0];
            value = &k[1];
        } else if (k.is_object() && k.size() == 2 && k.contains("time") && k.contains("value")) {
            time = &k["time"];
            value = &k["value"];
        }
        const std::string at = fmt::format("{}/keys/{}", here, i);
        // Time and value are set together above, so a non-null time means that value can be
        // dereferenced too.
        if (!time || !time->is_number())
            return f.Context()->Fail(at, "a key is [time, value] or {\"time\": t, \"value\": v}");
        ClipKey key;
        key.time = time->get<float>();
        std::string error;
        if (key.time < 0.f) return f.Context()->Fail(at, "key times must not be negative");
        if (!ReadValue(property, *value, key.value, &error)) return f.Context()->Fail(at, error);
        // Equal times are allowed and make a jump: keys at 0, 1, 1 and 2 switch at time 1 from the
        // second key's value to the third's.
        if (!keys.empty() && key.time < keys.back().time)
            return f.Context()->Fail(at, "keys must be in time order");
        keys.push_back(key);
    }
}

// Holds the first value before the track starts and the last one after it ends, and blends
// linearly in between. A track without keys gives four zeros.
std::array<float, 4> ClipTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. The two early returns guarantee that such a
    // key exists and that another precedes it, so both next and next - 1 are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    // Active has no in-between state, so it holds the earlier key's value until the next key. The
    // time comparison keeps the divisor below positive.
    if (property == AnimProperty::Active || b.time <= a.time) return a.value;
    const float u = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    // Between 10 at time 1 and 20 at time 3, time 1.5 gives u = 0.25 and the value 12.5.
    for (size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

void ClipEvent::Serialize(Fields& f) {
    f.Field("time", time);
    f.Field("method", method);
    // The checks apply to loaded data only, and are skipped after a failure so that half-read
    // fields are not judged.
    if (!f.IsReading() || f.Failed()) return;
    if (method.empty())
        f.Context()->Fail(f.Path().ToString() + "/method", "an event names a method");
    else if (time < 0.f)
        f.Context()->Fail(f.Path().ToString() + "/time", "event times must not be negative");
}

void AnimationClip::Serialize(Fields& f) {
    f.Field("name", name);
    f.Field("length", length);
    f.Field("loop", loop);
    f.Field("tracks", tracks);
    f.Field("events", events);
    if (!f.IsReading() || f.Failed()) return;
    if (name.empty()) return f.Context()->Fail(f.Path().ToString() + "/name", "a clip needs a name");
    if (length < 0.f) return f.Context()->Fail(f.Path().ToString() + "/length", "length is in seconds, ≥ 0");
    // Puts events in time order whatever their order in the file; the stable sort keeps events
    // with equal times in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Length is derived only when the field is absent, so a written length stands even if it is 0
    // or ends before the last key.
    if (!f.Has("length")) {
        // Calling back() relies on ClipTrack::Serialize having refused empty key lists. As keys
        // are in time order, the last one is the track's latest.
        for (const ClipTrack& t : tracks) length = std::max(length, t.keys.back().time);
        for (const ClipEvent& e : events) length = std::max(length, e.time);
    }
}

}  // namespace eng::anim
