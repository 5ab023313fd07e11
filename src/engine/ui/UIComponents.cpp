/*
 * Enters each component type in the registry under the string a template gives as its "type", and
 * each chained Method under the string an event binding gives as its "method". These strings are a
 * data format: a C++ class or method can be renamed while its string stays, but changing a string
 * breaks the templates that use it. A method not chained here stays callable from code without
 * being offered to event bindings.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng::ui {

void RegisterUIComponents() {
    using R = ComponentRegistry;
    R::Register<RectTransform>("RectTransform");
    R::Register<Canvas>("Canvas").Method("SetSortingOrder", &Canvas::SetSortingOrder);
    R::Register<CanvasScaler>("CanvasScaler");
    R::Register<CanvasGroup>("CanvasGroup")
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
    // Registered without methods: templates can place it and set its fields, but it offers events
    // nothing to call.
    R::Register<RectMask>("RectMask");
    R::Register<Image>("Image")
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetAlpha", &Image::SetAlpha);
    R::Register<Text>("Text").Method("SetText", &Text::SetText).Method("SetAlpha", &Text::SetAlpha);
    R::Register<Button>("Button")
        .Method("Click", &Button::Click)
        .Method("SetInteractable", &Button::SetInteractable);
    // SetIsOn is the notifying setter, so an event wired to it also runs the toggle's own
    // listeners and its group's exclusivity.
    R::Register<Toggle>("Toggle")
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetInteractable", &Toggle::SetInteractable);
    // Lets an event clear the whole group even when allowSwitchOff is false, a state that clicks
    // on its toggles cannot reach.
    R::Register<ToggleGroup>("ToggleGroup").Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    R::Register<Slider>("Slider").Method("SetValue", &Slider::SetValue);
    R::Register<Dropdown>("Dropdown")
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
    R::Register<InputField>("InputField")
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
    R::Register<ScrollRect>("ScrollRect")
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    R::Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace eng::ui
