/*
 * Holds an editable string and mirrors it into a Text and a placeholder. Changes from code, typing
 * and Backspace meet in Set, which applies the limit, drops no-ops, refreshes the visuals and then
 * notifies. Typed input counts only while editing_ is true.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

namespace eng::ui {

void InputField::SetText(std::string_view utf8) {
    Set(utf8, true);
}
void InputField::SetTextWithoutNotify(std::string_view utf8) {
    Set(utf8, false);
}

void InputField::Set(std::string_view utf8, bool notify) {
    if (characterLimit_ > 0)
        utf8 = utf8.substr(0, utf8::PrefixBytes(utf8, static_cast<size_t>(characterLimit_)));
    // Stopping on an equal value also lets an onValueChanged listener set the same text again
    // without endless recursion.
    if (utf8 == text_) return;
    text_.assign(utf8);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    ShowText();
}

void InputField::ShowText() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    // Hides through the tint's alpha, so the placeholder's own colour survives.
    if (Graphic* p = placeholder_.Get()) p->SetTint({1.f, 1.f, 1.f, text_.empty() ? 1.f : 0.f});
}

void InputField::ActivateInputField() {
    if (editing_ || !IsActiveAndEnabled()) return;
    editing_ = true;
    EventSystem& events = EventSystem::Get();
    events.SetSelected(&GetSceneObject());
    events.BeginTextInput();
}

void InputField::DeactivateInputField() {
    if (!editing_) return;
    // Cleared before anything else: if dropping the selection leads to OnDeselect, the nested call
    // returns at the guard and onEndEdit fires once.
    editing_ = false;
    EventSystem& events = EventSystem::Get();
    events.EndTextInput();
    // The selection may already belong to another object, which must keep it.
    if (events.Selected() == &GetSceneObject()) events.SetSelected(nullptr);
    onEndEdit.Invoke(text_);
    onEndEditBinding_.Invoke();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!editing_) return;
    if (characterLimit_ > 0) {
        // The min stops the unsigned subtraction from wrapping when the text already exceeds the
        // limit. With limit 5, 3 code points leave room for 2, and 7 leave 0.
        size_t room = static_cast<size_t>(characterLimit_) -
                      std::min(utf8::CodePointCount(text_), static_cast<size_t>(characterLimit_));
        utf8 = utf8.substr(0, utf8::PrefixBytes(utf8, room));
    }
    if (utf8.empty()) return;
    std::string next = text_;
    next.append(utf8);
    Set(next, true);
}

void InputField::OnEditKey(EditKey key) {
    if (!editing_) return;
    if (key == EditKey::Backspace) {
        if (text_.empty()) return;
        // Cuts at a code point start, so a multi-byte character goes as a whole.
        std::string next = text_.substr(0, utf8::LastCodePointStart(text_));
        Set(next, true);
    } else {
        DeactivateInputField();
        // Comes after onEndEdit, so submit listeners find the field no longer editing.
        if (key == EditKey::Return) onSubmit.Invoke(text_);
    }
}

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Serialize(Fields& f) {
    SerializeSelectable(f);
    f.Field("text", text_);
    f.Field("characterLimit", characterLimit_);
    f.Field("textComponent", textComponent_);
    f.Field("placeholder", placeholder_);
    f.Field("onEndEdit", onEndEditBinding_);
}

}  // namespace eng::ui
