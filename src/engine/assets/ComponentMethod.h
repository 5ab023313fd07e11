#pragma once
// A callable operation of a component class, registered with its type (ComponentRegistry) so that
// templates can wire events to it by name. Takes no argument or one bool/int/float/string.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace eng {

class Component;

enum class MethodArgumentKind { None, Bool, Int, Float, String };
// The argument a binding passes; monostate = none.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

std::string_view MethodArgumentKindName(MethodArgumentKind kind);

struct ComponentMethod {
    std::string name;
    MethodArgumentKind argument = MethodArgumentKind::None;
    // `component` is of the registering class (or a subclass); `argument` holds the kind above.
    std::function<void(Component& component, const MethodArgument& argument)> call;
};

namespace detail {

template <class F>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    static constexpr size_t kArity = sizeof...(A);
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) const noexcept> : MemberFunction<R (C::*)(A...)> {};

template <class A>
constexpr MethodArgumentKind KindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return MethodArgumentKind::Bool;
    else if constexpr (std::is_integral_v<T>)
        return MethodArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<T>)
        return MethodArgumentKind::Float;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
        return MethodArgumentKind::String;
    else
        static_assert(sizeof(T) == 0, "event methods take no argument or one bool/int/float/string");
}

template <class A>
decltype(auto) ArgumentAs(const MethodArgument& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return std::get<bool>(a);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(std::get<int>(a));
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(std::get<float>(a));
    else if constexpr (std::is_same_v<T, std::string_view>)
        return std::string_view(std::get<std::string>(a));
    else
        return (std::get<std::string>(a));  // const std::string&
}

}  // namespace detail

// Wraps `fn` (a member function of T or of one of its bases) for calls on components of class T.
template <class T, class F>
ComponentMethod MakeComponentMethod(std::string_view name, F fn) {
    using Traits = detail::MemberFunction<F>;
    static_assert(std::is_base_of_v<typename Traits::Class, T>,
                  "the method must belong to the component class");
    static_assert(Traits::kArity <= 1, "event methods take no argument or one bool/int/float/string");
    ComponentMethod m;
    m.name = std::string(name);
    if constexpr (Traits::kArity == 0) {
        m.call = [fn](Component& c, const MethodArgument&) { (static_cast<T&>(c).*fn)(); };
    } else {
        using A = std::tuple_element_t<0, typename Traits::Args>;
        m.argument = detail::KindOf<A>();
        m.call = [fn](Component& c, const MethodArgument& a) {
            (static_cast<T&>(c).*fn)(detail::ArgumentAs<A>(a));
        };
    }
    return m;
}

}  // namespace eng
