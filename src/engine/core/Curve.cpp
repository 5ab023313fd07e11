/*
 * Stores a value over time as a list of keys and evaluates it as a cubic between neighbouring
 * keys. Construction sorts the keys and AddKey inserts in place, because Evaluate finds its
 * segment by binary search and relies on that order. The JSON reader checks each entry, collects
 * the keys in file order and leaves the sorting to the constructor.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // A zero-length span has no slope to divide for. The two keys form a jump instead: with time 1
    // and values 0 and 5, Evaluate(1) gives 0 and any later time gives 5.
    if (timeStart == timeEnd)
        return Curve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // With both inner tangents equal to the slope, the cubic reduces to a line: from (0, 0) to (2,
    // 10) the slope is 5, and time 1 evaluates to 1.25 + 5 - 1.25 = 5.
    return Curve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

void Curve::AddKey(const Keyframe& key) {
    // Goes after existing keys of the same time, matching the constructor's stable order; nothing
    // is replaced.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
    // Past this check time lies strictly between the first and last key, so the search below can
    // return neither begin() nor end().
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment is [next - 1, next] with a positive length.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent holds a's value until b's time. It must not reach the sum below, where
    // infinity times a zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // span below.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::optional<Curve> Curve::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<Curve> {
        if (error != nullptr) *error = "curve: " + std::move(message);
        return std::nullopt;
    };
    if (!json.is_array()) return fail("expected an array of keys");

    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        const std::string where = "key " + std::to_string(i);
        if (!entry.is_object()) return fail(where + ": expected an object");

        Keyframe key;
        struct Field {
            const char* name;
            float* target;
            bool required;
        };
        // One table drives both the reading and the unknown-name check, so a new field needs only
        // a new row.
        const Field fields[] = {{"t", &key.time, true},
                                {"v", &key.value, true},
                                {"in", &key.inTangent, false},
                                {"out", &key.outTangent, false}};
        for (const Field& field : fields) {
            auto it = entry.find(field.name);
            if (it == entry.end()) {
                if (field.required) return fail(where + ": missing \"" + field.name + "\"");
                continue;
            }
            if (!it->is_number()) return fail(where + ": \"" + field.name + "\" must be a number");
            float number = it->get<float>();
            // Checked after the conversion to float, so a number such as 1e39, finite as a double,
            // is rejected too.
            if (!std::isfinite(number)) return fail(where + ": \"" + field.name + "\" is out of range");
            *field.target = number;
        }
        for (const auto& item : entry.items()) {
            const std::string& name = item.key();
            bool known = std::any_of(std::begin(fields), std::end(fields),
                                     [&name](const Field& f) { return name == f.name; });
            if (!known) return fail(where + ": unknown field \"" + name + "\"");
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

bool FieldFromJson(const nlohmann::json& value, Curve& out, std::string* error) {
    // Parsed into a separate curve first, so out keeps its old value on failure.
    std::optional<Curve> curve = Curve::FromJson(value, error);
    if (!curve) return false;
    out = std::move(*curve);
    return true;
}

}  // namespace eng
