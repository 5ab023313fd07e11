#pragma once
// eng::ui::InputField: one line of editable text (kept minimal: append, backspace, return). Template
// fields: the Selectable ones plus
//     "text": "", "characterLimit": 0, "textComponent": "Text", "placeholder": "Placeholder",
//     "onEndEdit": [{"target": "Path", "method": "Submit"}]
// A click starts editing (platform text input on); typing appends, Backspace removes the last character,
// Return or Escape, a press elsewhere, or disabling ends editing and calls onEndEdit with the text;
// Return alone then also calls onSubmit (a command line runs only what was meant to be sent).
// characterLimit counts code points (0 = none). The placeholder shows while the text is empty.
#include <string>
#include <string_view>
#include "engine/assets/EventBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public IDeselectHandler,
                         public ITextInputHandler {
  public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view utf8);
    void SetTextWithoutNotify(std::string_view utf8);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool IsEditing() const { return editing_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    void Serialize(Fields& fields) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Set(std::string_view utf8, bool notify);
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    EventBinding onEndEditBinding_;
    bool editing_ = false;
};

}  // namespace eng::ui
