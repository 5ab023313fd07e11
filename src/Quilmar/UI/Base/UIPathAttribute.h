#pragma once
// Quilmar::UIPathAttribute: where a screen's or world-following element's template is, and under which
// root it goes. Classes carry it as a static member that the screen system looks up at compile time:
//     static constexpr Quilmar::UIPathAttribute UIPath{"UI/Page/HUDTotal", true, false};
#include <concepts>
#include <string_view>

namespace Quilmar {

class UIPathAttribute {
  public:
    // path: catalog address of the template; hud: goes under the HUD root; world: under the world canvas
    // (neither: under the page root).
    constexpr UIPathAttribute(const char* path, bool hud, bool world)
        : path_(path), hud_(hud), world_(world) {}

    constexpr std::string_view Path() const { return path_; }
    constexpr bool Hud() const { return hud_; }
    constexpr bool World() const { return world_; }

  private:
    const char* path_;
    bool hud_;
    bool world_;
};

// A class "has the attribute" when it (or a base) declares the static member UIPath.
template <class T>
concept HasUIPathAttribute = requires {
    { T::UIPath } -> std::convertible_to<const UIPathAttribute&>;
};

}  // namespace Quilmar
