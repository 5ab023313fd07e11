#pragma once
// eng::Fields: the one visitor through which a component, settings asset or nested struct names each of
// its fields once:
//     void Serialize(eng::Fields& f) override { f.Field("speed", speed_); f.Field("target", target_); }
// Reading a JSON object, a field absent from the JSON keeps its default; a key that no Field call names,
// a value of the wrong type and a broken reference are load errors naming file, JSON path and field.
//
// Field types:
//   bool; integers (JSON integers in the type's range only: 3.0 and 1e3 are refused, see JsonInteger.h);
//   float/double; std::string
//   Vec2, Vec3        [x, y] / [x, y, z] or {"x": .., "y": .., "z": ..}; a missing z reads 0
//   Color             "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with each 0..1
//   enums             their integer; also their name when a name table is passed: Field(name, e, names)
//   std::vector<T>    a JSON array of any supported T
//   nested structs    with a member `void Serialize(eng::Fields&)`: a JSON object, read the same way
//   Ref<SceneObject>, Ref<SomeComponent>   templates only, see "References"
//   TemplateRef       a template address (checked against the catalog)
//   EventBinding      a list of {target, method(, component, argument)}, see EventBinding.h
//   your own type     give it `bool FieldFromJson(const nlohmann::json&, T&, std::string* error)` (found by
//                     argument-dependent lookup; return false with a message on a bad value)
//
// References: a path from the template root made of child names ("Bottom/UpgradeBtn"), "." for the root
// itself; "" or null leaves the Ref null. A component Ref takes "path#TypeName" (the first component on
// that object registered as TypeName or a subclass of it; it must also be of the Ref's class) or a bare
// path (the first component of the Ref's class on that object). Paths resolve after the whole template
// is built, so a field may point at objects that come later in the file. A nested template's paths are
// relative to its own root.
//
// Sections: enum name tables · Fields · readers (detail) · Field bodies
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EventBinding.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/PendingReferences.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace eng {

// ---- enum name tables ----
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};
template <class E>
using EnumNames = std::span<const EnumName<E>>;

// ---- Fields ----
class Fields {
  public:
    // Reads `object` (which must be a JSON object; anything else is reported). `context` and `path`
    // (where `object` sits in its file) must outlive this Fields.
    Fields(const nlohmann::json& object, LoadContext& context, const JsonPath& path);
    // Collect-names mode: every Field call appends its name to `names`; nothing is read.
    explicit Fields(std::vector<std::string>& names);
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    template <class T>
    void Field(std::string_view name, T& value);
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value, std::type_identity_t<EnumNames<E>> names);
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, std::vector<E>& values, std::type_identity_t<EnumNames<E>> names);

    bool IsReading() const { return context_ != nullptr; }
    // True once anything in this file failed; later fields are skipped.
    bool Failed() const { return context_ && context_->Failed(); }
    // Whether the JSON has member `name` (false when not reading).
    bool Has(std::string_view name) const;
    // The raw JSON of member `name` (null when absent or not reading); counts as named. For readers that
    // handle a member themselves.
    const nlohmann::json* Raw(std::string_view name);
    // Marks `name` as expected without reading it (keys the caller consumed itself, e.g. "type").
    void Allow(std::string_view name) { Raw(name); }
    // Reports the first member that nothing named, as an unknown field of `owner` (a type name, or empty).
    // Whoever created this Fields calls it after Serialize.
    void CheckUnknown(std::string_view owner);

    LoadContext* Context() const { return context_; }
    const JsonPath& Path() const { return *path_; }

  private:
    const nlohmann::json* Member(std::string_view name);

    const nlohmann::json* object_ = nullptr;  // null when the value was not an object
    LoadContext* context_ = nullptr;
    const JsonPath* path_ = nullptr;
    std::vector<const nlohmann::json*> named_;   // members that some Field call named
    std::vector<std::string>* names_ = nullptr;  // collect-names mode
};

// ---- readers ----
namespace detail {

// Each returns false after reporting to `ctx`. Defined in Fields.cpp, where the JSON type is complete.
bool ReadBool(const nlohmann::json& v, bool& out, LoadContext& ctx, const JsonPath& at);
bool ReadSigned(const nlohmann::json& v, int64_t& out, int64_t min, int64_t max, LoadContext& ctx,
                const JsonPath& at);
bool ReadUnsigned(const nlohmann::json& v, uint64_t& out, uint64_t max, LoadContext& ctx, const JsonPath& at);
bool ReadDouble(const nlohmann::json& v, double& out, LoadContext& ctx, const JsonPath& at);
bool ReadFloat(const nlohmann::json& v, float& out, LoadContext& ctx, const JsonPath& at);
bool ReadString(const nlohmann::json& v, std::string& out, LoadContext& ctx, const JsonPath& at);
bool ReadVec2(const nlohmann::json& v, Vec2& out, LoadContext& ctx, const JsonPath& at);
bool ReadVec3(const nlohmann::json& v, Vec3& out, LoadContext& ctx, const JsonPath& at);
bool ReadColor(const nlohmann::json& v, Color& out, LoadContext& ctx, const JsonPath& at);
bool ReadTemplateRef(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx, const JsonPath& at);
bool ReadEventBinding(const nlohmann::json& v, EventBinding& out, LoadContext& ctx, const JsonPath& at);
// A reference text ("" for none); false when not a string/null or when references are not allowed here.
bool ReadReference(const nlohmann::json& v, std::string& out, LoadContext& ctx, const JsonPath& at);
// Array access without the full JSON header.
bool ExpectArray(const nlohmann::json& v, size_t& size, LoadContext& ctx, const JsonPath& at);
const nlohmann::json& Element(const nlohmann::json& array, size_t index);
const std::string* AsString(const nlohmann::json& v);
bool Report(LoadContext& ctx, const JsonPath& at, std::string_view message);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
concept HasSerialize = requires(T& t, Fields& f) {
    t.Serialize(f);
};
template <class T>
concept HasFieldFromJson = requires(const nlohmann::json& j, T& t, std::string* e) {
    { FieldFromJson(j, t, e) } -> std::convertible_to<bool>;
};
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
bool AssignReference(void* field, SceneObject& object, std::string_view componentType, std::string* error) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (!componentType.empty()) {
            if (error) *error = "an object field takes a plain path, without '#'";
            return false;
        }
        ref = Ref<SceneObject>(&object);
        return true;
    } else {
        T* found = nullptr;
        if (componentType.empty()) {
            found = object.GetComponent<T>();
        } else if (Component* c = ComponentRegistry::FindOn(object, componentType)) {
            found = dynamic_cast<T*>(c);
            if (!found) {
                if (error)
                    *error = "'" + std::string(componentType) + "' is not a " +
                             ComponentRegistry::NameOf(typeid(T));
                return false;
            }
        }
        if (!found) {
            if (error)
                *error = "'" + object.Name() + "' has no " +
                         (componentType.empty() ? ComponentRegistry::NameOf(typeid(T))
                                                : std::string(componentType));
            return false;
        }
        ref = Ref<T>(found);
        return true;
    }
}

template <class E>
bool ReadEnum(const nlohmann::json& v, E& out, EnumNames<E> names, LoadContext& ctx, const JsonPath& at) {
    if (const std::string* s = AsString(v)) {
        for (const EnumName<E>& n : names) {
            if (n.name == *s) {
                out = n.value;
                return true;
            }
        }
        return Report(ctx, at, names.empty() ? "expected integer" : "unknown name '" + *s + "'");
    }
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        int64_t i = 0;
        if (!ReadSigned(v, i, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), ctx, at))
            return false;
        out = static_cast<E>(static_cast<U>(i));
    } else {
        uint64_t u = 0;
        if (!ReadUnsigned(v, u, std::numeric_limits<U>::max(), ctx, at)) return false;
        out = static_cast<E>(static_cast<U>(u));
    }
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& v, T& out, LoadContext& ctx, const JsonPath& at);

template <class T, class ReadOne>
bool ReadArray(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx, const JsonPath& at,
               ReadOne readOne) {
    size_t n = 0;
    if (!ExpectArray(v, n, ctx, at)) return false;
    out.clear();
    out.resize(n);  // elements are read in place: references queue their addresses
    for (size_t i = 0; i < n; ++i) {
        JsonPath element(at, i);
        if constexpr (std::is_same_v<T, bool>) {
            bool b = false;
            if (!readOne(Element(v, i), b, element)) return false;
            out[i] = b;
        } else {
            if (!readOne(Element(v, i), out[i], element)) return false;
        }
    }
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& v, T& out, LoadContext& ctx, const JsonPath& at) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(v, out, ctx, at);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t i = 0;
        if (!ReadSigned(v, i, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ctx, at))
            return false;
        out = static_cast<T>(i);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t u = 0;
        if (!ReadUnsigned(v, u, std::numeric_limits<T>::max(), ctx, at)) return false;
        out = static_cast<T>(u);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(v, out, ctx, at);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!ReadDouble(v, d, ctx, at)) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(v, out, ctx, at);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return ReadVec2(v, out, ctx, at);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return ReadVec3(v, out, ctx, at);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(v, out, ctx, at);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum(v, out, EnumNames<T>{}, ctx, at);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        return ReadArray(v, out, ctx, at, [&ctx](const nlohmann::json& e, auto& slot, const JsonPath& p) {
            return ReadValue<E>(e, slot, ctx, p);
        });
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*out.Get())>;
        static_assert(std::is_same_v<Target, SceneObject> || std::is_base_of_v<Component, Target>,
                      "references point at scene objects or components");
        std::string reference;
        if (!ReadReference(v, reference, ctx, at)) return false;
        out.Reset();
        if (!reference.empty())
            ctx.references->AddReference(std::move(reference), at, &out, &AssignReference<Target>);
        return true;
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        return ReadTemplateRef(v, out, ctx, at);
    } else if constexpr (std::is_same_v<T, EventBinding>) {
        return ReadEventBinding(v, out, ctx, at);
    } else if constexpr (HasFieldFromJson<T>) {
        std::string error;
        if (FieldFromJson(v, out, &error)) return true;
        return Report(ctx, at, error.empty() ? "invalid value" : error);
    } else if constexpr (HasSerialize<T>) {
        Fields nested(v, ctx, at);
        if (ctx.Failed()) return false;
        out.Serialize(nested);
        nested.CheckUnknown({});
        return !ctx.Failed();
    } else {
        static_assert(kUnsupported<T>, "this type cannot be a field (see the list in Fields.h)");
        return false;
    }
}

}  // namespace detail

// ---- Field bodies ----
template <class T>
void Fields::Field(std::string_view name, T& value) {
    if (names_) {
        names_->emplace_back(name);
        return;
    }
    const nlohmann::json* v = Member(name);
    if (!v || Failed()) return;
    JsonPath at(*path_, name);
    detail::ReadValue(*v, value, *context_, at);
}

template <class E>
requires std::is_enum_v<E>
void Fields::Field(std::string_view name, E& value, std::type_identity_t<EnumNames<E>> names) {
    if (names_) {
        names_->emplace_back(name);
        return;
    }
    const nlohmann::json* v = Member(name);
    if (!v || Failed()) return;
    JsonPath at(*path_, name);
    detail::ReadEnum(*v, value, names, *context_, at);
}

template <class E>
requires std::is_enum_v<E>
void Fields::Field(std::string_view name, std::vector<E>& values, std::type_identity_t<EnumNames<E>> names) {
    if (names_) {
        names_->emplace_back(name);
        return;
    }
    const nlohmann::json* v = Member(name);
    if (!v || Failed()) return;
    JsonPath at(*path_, name);
    LoadContext& ctx = *context_;
    detail::ReadArray(*v, values, ctx, at, [&](const nlohmann::json& e, E& slot, const JsonPath& p) {
        return detail::ReadEnum(e, slot, names, ctx, p);
    });
}

}  // namespace eng
