#pragma once
// Enum values to their names and back, through one name table per enum (eng::EnumName arrays, the same
// tables the field reader takes). Used for names kept as text: the saved language, counter keys,
// notice icons.
#include <optional>
#include <span>
#include <string_view>
#include "engine/assets/Fields.h"

namespace Quilmar {

// The name of `value`, or empty when the table lacks it.
template <class E>
std::string_view EnumToName(std::span<const eng::EnumName<E>> names, E value) {
    for (const auto& n : names)
        if (n.value == value) return n.name;
    return {};
}

// The value named `name` (exact compare), or nothing.
template <class E>
std::optional<E> EnumFromName(std::span<const eng::EnumName<E>> names, std::string_view name) {
    for (const auto& n : names)
        if (n.name == name) return n.value;
    return std::nullopt;
}

}  // namespace Quilmar
