#pragma once
// PopupOption: the options popup: the sound-effects and music switches and the language list. The HUD's
// setting button opens it (cached).
//
// The switches take the saved options once, when the popup is created; only this popup changes them
// afterwards. Each switch applies its option to the sound player and asks for a debounced save. The
// language list holds English, Korean and Japanese in that order (each in its own script) and shows the
// player's language at every opening; picking one sets the language at once and rewrites every
// localized label at the end of the frame (the language reaches the file with the next save).
//
// Template fields: "SoundToggle", "MusicToggle" (ToggleController), "langDropdown" (a Dropdown whose list
// starts empty), plus the screen base's.
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/Ref.h"

class ToggleController;
namespace eng::ui {
class Dropdown;
}

class PopupOption : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupOption", false, false};
    // The list's entries are "str_popup_option_language_" + each Config::Language name, by value.
    static constexpr const char* kLanguageKeyPrefix = "str_popup_option_language_";

    eng::Ref<ToggleController> SoundToggle;
    eng::Ref<ToggleController> MusicToggle;
    eng::Ref<eng::ui::Dropdown> langDropdown;

    // The sound-effects switch: option, sound player, debounced save.
    void OnClickEffect(bool isOn);
    // The music switch: option, music muted or not, debounced save.
    void OnClickBGM(bool isOn);
    // The list's pick: 2 ja, 1 ko, anything else en; the labels follow at the end of the frame.
    void OnClickSelectLang(int index);
    // Shows the player's language in the list: 2 for ja, 1 for ko, 0 for anything else.
    void SetLang();
    // Every live localized label, then every text the screen system lists, in the current language.
    static void RefreshAllTexts();

    void OnShowBefore() override;
    void Hide() override;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
};
