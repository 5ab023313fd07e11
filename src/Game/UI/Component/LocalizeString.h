#pragma once
// LocalizeString: a label whose text is a Localize key in the player's language. Template fields:
//     {"type": "LocalizeString", "keyLocalize": "str_popup_option_title", "IsTextMeshPro": false}
// The label is the object's Text (with IsTextMeshPro its rich-text form; both are eng::ui::Text here).
// Every label that has started is listed in Localizelist, so a language change can rewrite them all.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LocalizeString : public eng::Component {
  public:
    std::string keyLocalize = "str_error";
    bool IsTextMeshPro = false;

    // Labels that started, each once, in start order. Dead entries read null and are skipped.
    static std::vector<eng::Ref<LocalizeString>> Localizelist;

    // Called when the game scene is released: forgets the labels that went with it. Labels that live on
    // (the cached HUD and popups under the persistent screen roots) stay, so they still follow a
    // language change.
    static void ForgetReleasedLabels();
    // Every live listed label rewrites its text.
    static void RefreshAll();

    // Writes the key's text in the player's language.
    void RefreshText();
    // Writes `txt` unchanged.
    void SetText(std::string_view txt);

    void Start() override;
    void Serialize(eng::Fields& fields) override;
};
