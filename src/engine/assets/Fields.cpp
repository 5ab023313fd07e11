/*
 * Turns JSON values into typed fields and reports a mismatch to the LoadContext together with its
 * JSON path. A Fields object looks members up and remembers which ones were asked for, so
 * CheckUnknown has to run after the last lookup to find leftover keys. The detail readers return
 * false once they have reported a failure, and the vector, colour and binding readers are built on
 * the scalar ones. References and event bindings need ctx.references, which takes them over as
 * text paths.
 */
#include "engine/assets/Fields.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/assets/Catalog.h"
#include "engine/assets/JsonInteger.h"

namespace eng {

using nlohmann::json;

Fields::Fields(const json& object, LoadContext& context, const JsonPath& path)
    : context_(&context), path_(&path) {
    if (object.is_object()) {
        object_ = &object;
        named_.reserve(object.size());
    } else {
        // object_ stays null here, so later lookups find nothing and CheckUnknown returns at once.
        context.Fail(path, "expected object");
    }
}

// Leaves object_, context_ and path_ null: Field then only appends names, and Path() must not be
// called because it dereferences path_.
Fields::Fields(std::vector<std::string>& names) : names_(&names) {}

const json* Fields::Member(std::string_view name) {
    if (!object_) return nullptr;
    auto it = object_->find(name);
    if (it == object_->end()) return nullptr;
    const json* v = &*it;
    // A member is identified by the address of its value, which CheckUnknown compares, so the JSON
    // object must not change while this Fields is in use. Asking twice for one name keeps a single
    // entry.
    if (std::find(named_.begin(), named_.end(), v) == named_.end()) named_.push_back(v);
    return v;
}

// Unlike Raw, this does not count as naming the member: a key that is only tested here still ends
// up as an unknown field.
bool Fields::Has(std::string_view name) const {
    return object_ && object_->contains(name);
}

const json* Fields::Raw(std::string_view name) {
    return Member(name);
}

void Fields::CheckUnknown(std::string_view owner) {
    // After an earlier failure no unknown-key error is added to it.
    if (!object_ || Failed()) return;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        if (std::find(named_.begin(), named_.end(), &*it) != named_.end()) continue;
        JsonPath at(*path_, it.key());
        context_->Fail(at, owner.empty() ? fmt::format("unknown field '{}'", it.key())
                                         : fmt::format("unknown field '{}' of {}", it.key(), owner));
        return;
    }
}

namespace detail {

namespace {

// The constant false result lets a reader report and leave in one return statement.
bool Expected(LoadContext& ctx, const JsonPath& at, std::string_view what, const json& got) {
    ctx.Fail(at, fmt::format("expected {}, got {}", what, JsonKindName(got)));
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads members `keys` of a {"x":..} object into out[]; keys beyond `required` may be absent.
bool ReadComponentsObject(const json& v, std::span<float> out, std::span<const char* const> keys,
                          size_t required, std::string_view shape, LoadContext& ctx, const JsonPath& at) {
    // Unknown keys are looked for before missing ones, so {"x": 1, "Y": 2} is reported as having
    // an unknown 'Y' rather than lacking 'y'.
    for (auto it = v.begin(); it != v.end(); ++it) {
        auto k = std::find_if(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; });
        if (k == keys.end()) {
            JsonPath member(at, it.key());
            ctx.Fail(member, fmt::format("unknown field '{}' of {}", it.key(), shape));
            return false;
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        auto it = v.find(keys[i]);
        if (it == v.end()) {
            if (i < required) {
                ctx.Fail(at, fmt::format("expected {}: '{}' is missing", shape, keys[i]));
                return false;
            }
            // An absent optional member leaves the value the caller preset in out[i].
            continue;
        }
        JsonPath member(at, keys[i]);
        if (!ReadFloat(*it, out[i], ctx, member)) return false;
    }
    return true;
}

bool ReadFloatArray(const json& v, std::span<float> out, size_t minCount, std::string_view shape,
                    LoadContext& ctx, const JsonPath& at) {
    // The size of `out` is the upper limit. For a Vec3 the bounds are 2 and 3, and elements the
    // array does not supply keep their preset values.
    if (v.size() < minCount || v.size() > out.size()) return Expected(ctx, at, shape, v);
    for (size_t i = 0; i < v.size(); ++i) {
        JsonPath element(at, i);
        if (!ReadFloat(v[i], out[i], ctx, element)) return false;
    }
    return true;
}

}  // namespace

bool Report(LoadContext& ctx, const JsonPath& at, std::string_view message) {
    ctx.Fail(at, message);
    return false;
}

bool ReadBool(const json& v, bool& out, LoadContext& ctx, const JsonPath& at) {
    if (!v.is_boolean()) return Expected(ctx, at, "bool", v);
    out = v.get<bool>();
    return true;
}

bool ReadSigned(const json& v, int64_t& out, int64_t min, int64_t max, LoadContext& ctx, const JsonPath& at) {
    std::string error;
    // Report runs only when the conversion failed, and its false becomes the result.
    return JsonToSigned(v, min, max, out, &error) || Report(ctx, at, error);
}

bool ReadUnsigned(const json& v, uint64_t& out, uint64_t max, LoadContext& ctx, const JsonPath& at) {
    std::string error;
    return JsonToUnsigned(v, max, out, &error) || Report(ctx, at, error);
}

bool ReadDouble(const json& v, double& out, LoadContext& ctx, const JsonPath& at) {
    if (!v.is_number()) return Expected(ctx, at, "number", v);
    out = v.get<double>();
    return true;
}

bool ReadFloat(const json& v, float& out, LoadContext& ctx, const JsonPath& at) {
    double d = 0;
    if (!ReadDouble(v, d, ctx, at)) return false;
    // Casting a finite double beyond the float range is undefined behaviour, so it is refused
    // before the cast: 1e39 exceeds the float maximum of about 3.4e38.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return Report(ctx, at, fmt::format("{} is out of range for a float", d));
    out = static_cast<float>(d);
    return true;
}

bool ReadString(const json& v, std::string& out, LoadContext& ctx, const JsonPath& at) {
    if (!v.is_string()) return Expected(ctx, at, "string", v);
    out = v.get_ref<const std::string&>();
    return true;
}

bool ReadVec2(const json& v, Vec2& out, LoadContext& ctx, const JsonPath& at) {
    static constexpr const char* kKeys[] = {"x", "y"};
    static constexpr std::string_view kShape = "[x, y] or {\"x\": .., \"y\": ..}";
    float f[2] = {0, 0};
    bool ok = v.is_array()    ? ReadFloatArray(v, f, 2, kShape, ctx, at)
              : v.is_object() ? ReadComponentsObject(v, f, kKeys, 2, kShape, ctx, at)
                              : Expected(ctx, at, kShape, v);
    // Reading goes through a local array, so a failure at the second element leaves `out` as it
    // was.
    if (ok) out = {f[0], f[1]};
    return ok;
}

bool ReadVec3(const json& v, Vec3& out, LoadContext& ctx, const JsonPath& at) {
    static constexpr const char* kKeys[] = {"x", "y", "z"};
    static constexpr std::string_view kShape = "[x, y, z] or {\"x\": .., \"y\": .., \"z\": ..}";
    float f[3] = {0, 0, 0};
    // Both forms require only two components, so [4, 5] gives (4, 5, 0).
    bool ok = v.is_array()    ? ReadFloatArray(v, f, 2, kShape, ctx, at)
              : v.is_object() ? ReadComponentsObject(v, f, kKeys, 2, kShape, ctx, at)
                              : Expected(ctx, at, kShape, v);
    if (ok) out = {f[0], f[1], f[2]};
    return ok;
}

bool ReadColor(const json& v, Color& out, LoadContext& ctx, const JsonPath& at) {
    static constexpr std::string_view kShape = "colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] (0..1)";
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Seven characters are '#' and three hex pairs; nine add a pair for alpha.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Expected(ctx, at, kShape, v);
        float channel[4] = {1, 1, 1, 1};
        // Each step reads the pair after position i and stores it in channel i / 2. In "#FF8000",
        // i = 2 reads '8' and '0', giving 128 / 255, about 0.502, for green. With seven characters
        // the loop stops after i = 4 and alpha stays 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return Report(ctx, at, fmt::format("'{}' is not a hex colour", s));
            channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    if (!v.is_array()) return Expected(ctx, at, kShape, v);
    float channel[4] = {1, 1, 1, 1};
    if (!ReadFloatArray(v, channel, 3, kShape, ctx, at)) return false;
    // ReadFloatArray has already limited the size to 3 or 4, so i stays within channel; a default
    // alpha needs no check.
    for (size_t i = 0; i < v.size(); ++i) {
        if (channel[i] < 0.f || channel[i] > 1.f) {
            JsonPath element(at, i);
            return Report(ctx, element, fmt::format("colour channel {} is out of range 0..1", channel[i]));
        }
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

bool ReadTemplateRef(const json& v, TemplateRef& out, LoadContext& ctx, const JsonPath& at) {
    if (v.is_null()) {
        out.address.clear();
        return true;
    }
    if (!v.is_string()) return Expected(ctx, at, "template address", v);
    const std::string& address = v.get_ref<const std::string&>();
    // An empty address means no template and passes. Without a catalog in the context, the address
    // is taken unchecked.
    if (!address.empty() && ctx.catalog && !ctx.catalog->Contains(address))
        return Report(ctx, at, fmt::format("unknown template address '{}'", address));
    out.address = address;
    return true;
}

bool ReadReference(const json& v, std::string& out, LoadContext& ctx, const JsonPath& at) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return Expected(ctx, at, "reference path", v);
    out = v.get_ref<const std::string&>();
    // ReadValue queues a non-empty path through ctx.references, so that pointer must be set by
    // then; an empty path queues nothing and is accepted anywhere.
    if (!out.empty() && !ctx.references)
        return Report(ctx, at, "object references only work inside templates");
    return true;
}

bool ReadEventBinding(const json& v, EventBinding& out, LoadContext& ctx, const JsonPath& at) {
    // Clearing comes first, so the old entries are gone even when the value turns out to be
    // malformed.
    out.Clear();
    size_t n = 0;
    if (!ExpectArray(v, n, ctx, at)) return false;
    // An empty list passes outside templates, since the loop that uses ctx.references never runs.
    if (n > 0 && !ctx.references) return Report(ctx, at, "event bindings only work inside templates");
    for (size_t i = 0; i < n; ++i) {
        JsonPath element(at, i);
        Fields f(v[i], ctx, element);
        PendingReferences::BindingSpec spec;
        f.Field("target", spec.target);
        f.Field("method", spec.method);
        f.Field("component", spec.component);
        // Raw also marks "argument" as named; otherwise CheckUnknown below would reject it.
        if (const json* arg = f.Raw("argument")) {
            JsonPath argPath(element, "argument");
            if (arg->is_boolean())
                spec.argument = arg->get<bool>();
            else if (arg->is_number_integer()) {
                // is_number is true for integers as well, so the integer case has to be tested
                // first: 5 becomes an int argument, 5.0 a float.
                int64_t k = 0;
                if (!ReadSigned(*arg, k, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                ctx, argPath))
                    return false;
                spec.argument = static_cast<int>(k);
            } else if (arg->is_number()) {
                float x = 0;
                if (!ReadFloat(*arg, x, ctx, argPath)) return false;
                spec.argument = x;
            } else if (arg->is_string())
                spec.argument = arg->get<std::string>();
            else
                return Expected(ctx, argPath, "bool, number or string argument", *arg);
        }
        f.CheckUnknown("an event binding");
        // The Field calls and CheckUnknown return nothing, so their errors show only here. Testing
        // this before the empty checks keeps a "target" of the wrong type from also being reported
        // as missing.
        if (ctx.Failed()) return false;
        if (spec.target.empty()) return Report(ctx, element, "an event binding needs a \"target\" path");
        if (spec.method.empty()) return Report(ctx, element, "an event binding needs a \"method\" name");
        // Entries ahead of a bad one have already been handed over when this function returns
        // false.
        ctx.references->AddBinding(out, std::move(spec), element);
    }
    return true;
}

bool ExpectArray(const json& v, size_t& size, LoadContext& ctx, const JsonPath& at) {
    if (!v.is_array()) return Expected(ctx, at, "array", v);
    size = v.size();
    return true;
}

// The const operator[] does no bounds check, so `index` must be below the size that ExpectArray
// gave.
const json& Element(const json& array, size_t index) {
    return array[index];
}

// The pointer refers to the string inside `v` and is valid only while `v` lives unchanged.
// ReadEnum takes null as the sign to read an integer instead.
const std::string* AsString(const json& v) {
    return v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
}

}  // namespace detail

}  // namespace eng
