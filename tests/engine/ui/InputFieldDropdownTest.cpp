// Input fields (typed text through the event system's test entry) and dropdowns.
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

class InputFields : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* box = MakeImage("Name", canvas, {540, 960}, {400, 100});
        SceneObject* label = MakeRect("Text", box, {200, 50}, {380, 80});
        text_ = label->AddComponent<ui::Text>();
        SceneObject* hint = MakeRect("Placeholder", box, {200, 50}, {380, 80});
        placeholder_ = hint->AddComponent<ui::Text>();
        field_ = box->AddComponent<ui::InputField>();
        field_->SetTextComponent(text_);
        field_->SetPlaceholder(placeholder_);
        field_->onEndEdit.AddListener([this](const std::string& s) { ended_.push_back(s); });
        field_->onSubmit.AddListener([this](const std::string& s) { submitted_.push_back(s); });
        MakeImage("Elsewhere", canvas, {540, 300}, {200, 200});
    }
    ui::InputField* field_ = nullptr;
    ui::Text* text_ = nullptr;
    ui::Text* placeholder_ = nullptr;
    std::vector<std::string> ended_;
    std::vector<std::string> submitted_;  // edits ended with Return only
};

TEST_F(InputFields, TypingEditsAndReturnEndsTheEdit) {
    Events().InjectText("ignored");  // not editing yet
    h.RunFrames(1);
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_EQ(placeholder_->Tint().a, 1.f);

    h.Tap({540, 960});
    ASSERT_TRUE(field_->IsEditing());
    Events().InjectText("hé");
    Events().InjectKey(ui::EditKey::Backspace);  // removes the whole 'é', not one byte of it
    Events().InjectText("y!");
    h.RunFrames(1);
    EXPECT_EQ(field_->GetText(), "hy!");
    EXPECT_EQ(text_->GetText(), "hy!");
    EXPECT_EQ(placeholder_->Tint().a, 0.f);
    EXPECT_TRUE(ended_.empty());

    Events().InjectKey(ui::EditKey::Return);
    h.RunFrames(1);
    EXPECT_FALSE(field_->IsEditing());
    EXPECT_EQ(ended_, std::vector<std::string>{"hy!"});
    EXPECT_EQ(submitted_, std::vector<std::string>{"hy!"});

    // Escape ends the edit too, but sends nothing.
    h.Tap({540, 960});
    Events().InjectText("?");
    Events().InjectKey(ui::EditKey::Escape);
    h.RunFrames(1);
    EXPECT_FALSE(field_->IsEditing());
    EXPECT_EQ(ended_, (std::vector<std::string>{"hy!", "hy!?"}));
    EXPECT_EQ(submitted_, std::vector<std::string>{"hy!"});
}

TEST_F(InputFields, APressElsewhereEndsTheEditAndTheLimitCountsCharacters) {
    field_->SetCharacterLimit(3);
    h.Tap({540, 960});
    Events().InjectText("한국어입니다");
    h.RunFrames(1);
    EXPECT_EQ(field_->GetText(), "한국어");
    h.Tap({540, 300});
    EXPECT_FALSE(field_->IsEditing());
    EXPECT_EQ(ended_, std::vector<std::string>{"한국어"});
    EXPECT_TRUE(submitted_.empty()) << "a press elsewhere is not a Return";
    Events().InjectText("x");
    h.RunFrames(1);
    EXPECT_EQ(field_->GetText(), "한국어");
}

class Dropdowns : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        SceneObject* canvas = MakeCanvas("Canvas", "Page");
        SceneObject* box = MakeImage("Language", canvas, {540, 1200}, {400, 100});
        SceneObject* label = MakeRect("Label", box, {200, 50}, {380, 80});
        caption_ = label->AddComponent<ui::Text>();
        dropdown_ = box->AddComponent<ui::Dropdown>();
        dropdown_->SetCaptionText(caption_);
        dropdown_->SetOptions({"English", "한국어", "日本語"});
        dropdown_->onValueChanged.AddListener([this](int v) { heard_.push_back(v); });
        MakeImage("Below", canvas, {540, 900}, {1080, 400});  // would take taps if the list did not cover it
    }
    ui::Dropdown* dropdown_ = nullptr;
    ui::Text* caption_ = nullptr;
    std::vector<int> heard_;
};

TEST_F(Dropdowns, PickingAnItemSetsTheValueAndClosesTheList) {
    EXPECT_EQ(caption_->GetText(), "English");
    h.Tap({540, 1200});
    ASSERT_TRUE(dropdown_->IsExpanded());
    ASSERT_NE(dropdown_->ListObject(), nullptr);
    EXPECT_EQ(dropdown_->ListObject()->Children().size(), 3u);
    // Items of 80 hang under the box's bottom edge (y 1150): the third spans y 910..990.
    EXPECT_EQ(HitNames({540, 950}).front(), "Item 2");
    h.Tap({540, 950});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->Value(), 2);
    EXPECT_EQ(caption_->GetText(), "日本語");
    EXPECT_EQ(heard_, std::vector<int>{2});
    h.RunFrames(1);
    EXPECT_EQ(HitNames({540, 950}).front(), "Below");
}

TEST_F(Dropdowns, ATapOutsideTheListClosesItWithoutAChange) {
    h.Tap({540, 1200});
    ASSERT_TRUE(dropdown_->IsExpanded());
    h.Tap({100, 400});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->Value(), 0);
    EXPECT_TRUE(heard_.empty());
    dropdown_->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dropdown_->Value(), 2);
    dropdown_->SetValue(2);
    EXPECT_EQ(heard_, std::vector<int>{2});
}

// The open list lives on the root canvas, outside the dropdown's tree: when a canvas group above the
// dropdown switches input off (a popup starting to close), a tap on an item only closes the list.
TEST_F(Dropdowns, AnItemPicksNothingOnceTheDropdownTakesNoInput) {
    h.Tap({540, 1200});
    ASSERT_TRUE(dropdown_->IsExpanded());
    dropdown_->GetSceneObject().Parent()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
    h.Tap({540, 950});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->Value(), 0);
    EXPECT_TRUE(heard_.empty());
}

}  // namespace
}  // namespace ui_test
