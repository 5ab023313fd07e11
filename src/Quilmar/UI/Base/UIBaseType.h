#pragma once
// Quilmar::UIBaseType: a screen's kind, which picks its sorting layer and how the screen system stacks it.
#include <array>
#include "engine/assets/Fields.h"

namespace Quilmar {

enum class UIBaseType { Ingame = 0, Page = 1, Popup = 2, Top = 3 };

// Template text for the kind ("uiType": "Popup"); the integer is accepted as well.
inline constexpr std::array<eng::EnumName<UIBaseType>, 4> kUIBaseTypeNames{{
    {"Ingame", UIBaseType::Ingame},
    {"Page", UIBaseType::Page},
    {"Popup", UIBaseType::Popup},
    {"Top", UIBaseType::Top},
}};

// The one member screens expose to code that only needs their kind.
class IUIBase {
  public:
    virtual ~IUIBase() = default;
    virtual UIBaseType UIType() const = 0;
};

}  // namespace Quilmar
