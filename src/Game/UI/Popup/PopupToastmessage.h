#pragma once
// PopupToastmessage: a short message that slides in at the top of the screen, above every other screen.
// Openers write it in their load action:
//     ui.OpenUI<PopupToastmessage>([text](PopupToastmessage* toast) { toast->Show("", text); });
// No code hides it: its template does, after a stay or when the player taps it. A message shown while
// the toast is up replaces the text and starts the stay again.
//
// Template fields: "title", "desc" (texts), plus the screen base's.
#include <string_view>

#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "engine/core/Ref.h"

class UserDataSystem;
namespace eng::ui {
class Text;
}

class PopupToastmessage : public Quilmar::UIBase {
  public:
    static constexpr Quilmar::UIPathAttribute UIPath{"UI/Popup/PopupToastmessage", false, false};
    static constexpr int kSortingOrder = 32767;  // above every popup of the stack
    static constexpr const char* kStayState = "Idle";

    eng::Ref<eng::ui::Text> title;
    eng::Ref<eng::ui::Text> desc;

    using UIBase::Show;
    // The title shows only when it is not empty.
    void Show(std::string_view _title, std::string_view _desc);
    // The same; the image name is not used.
    void Show(std::string_view _title, std::string_view _desc, std::string_view _renovateImgName);
    // No title, the localized "str_stage_allclear".
    void ShowPrepareStage();

    // Opens the toast with `desc` and no title (cached), on the running game's screen system.
    static void Open(std::string desc);
    // The save owner's SavingWorks turned to `works`: tells the player in the current language.
    static void ShowSavingChange(const UserDataSystem& data, bool works);

    void CustomSortingOrder() override;
    void OnHideAfter() override;

    void Serialize(eng::Fields& fields) override;
};
