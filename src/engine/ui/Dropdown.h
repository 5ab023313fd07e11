#pragma once
// eng::ui::Dropdown: picks one of a list of options. Template fields: the Selectable ones plus
//     "options": ["English", "한국어"], "value": 0, "captionText": "Label",
//     "itemHeight": 80, "fontSize": 36, "listColor": "#FFFFFF", "itemColor": "#F2F2F2",
//     "selectedColor": "#C8DCFF", "textColor": "#202020",
//     "onValueChanged": [{"target": "Path", "method": "Apply"}]
// A click opens the list under the dropdown (above it when there is no room below), on a blocker that
// covers its root canvas and sorts above everything on the dropdown's sorting layer; a click on an item
// picks it, a click anywhere else closes the list. itemHeight and fontSize are canvas units.
#include <string>
#include <vector>
#include "engine/assets/EventBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

class Dropdown final : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    // Clamped to the options; listeners hear only real changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Text* CaptionText() const { return caption_.Get(); }
    void SetCaptionText(Text* text);

    bool IsExpanded() const { return blocker_.IsAlive(); }
    void Show();
    void Hide();
    // The list's item `index` was clicked.
    void Pick(int index);
    // The list's root object while expanded (tests, tools).
    SceneObject* ListObject() const;

    void OnPointerClick(PointerEventData& event) override;
    void Serialize(Fields& fields) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Set(int value, bool notify);
    void ShowCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> caption_;
    float itemHeight_ = 80.f;
    float fontSize_ = 36.f;
    Color listColor_ = Color::White();
    Color itemColor_ = {0.95f, 0.95f, 0.95f, 1.f};
    Color selectedColor_ = {0.78f, 0.86f, 1.f, 1.f};
    Color textColor_ = {0.125f, 0.125f, 0.125f, 1.f};
    EventBinding onValueChangedBinding_;
    Ref<SceneObject> blocker_;
    Ref<SceneObject> list_;
};

}  // namespace eng::ui
