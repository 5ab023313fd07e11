#pragma once
// EffectPathAttribute: where an effect class's template is and under which root its instances go. Effect
// classes carry it as a static member that the effect system reads at compile time:
//     static constexpr EffectPathAttribute EffectPath{"Effect/MoneyEffect", false, false};
#include <concepts>
#include <string_view>

class EffectPathAttribute {
  public:
    // path: catalog address of the template; ui: under the page root; worldUI: under the world canvas
    // (neither: under the game root's own object).
    constexpr EffectPathAttribute(const char* path, bool ui, bool worldUI)
        : path_(path), ui_(ui), worldUI_(worldUI) {}

    constexpr std::string_view Path() const { return path_; }
    constexpr bool InUI() const { return ui_; }
    constexpr bool InWorldUI() const { return worldUI_; }

  private:
    const char* path_;
    bool ui_;
    bool worldUI_;
};

template <class T>
concept HasEffectPathAttribute = requires {
    { T::EffectPath } -> std::convertible_to<const EffectPathAttribute&>;
};
