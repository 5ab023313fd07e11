// The red-dot components, built from templates as the screens carry them: a register follows one entry
// (reversed, by its category, bound at run time, or waiting for a system not set up yet), a multi
// register any of several, an ignore register one entry unless another is on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/RegisterGameComponents.h"
#include "Game/Systems/GameNotificationSystem.h"
#include "Game/UI/Component/GameNotificationIgnoreRegister.h"
#include "Game/UI/Component/GameNotificationMultiRegister.h"
#include "Game/UI/Component/GameNotificationRegister.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "support/TempAssetFolder.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// A button with its red dot (hidden until a register shows it) and the dot's count label.
std::string Button(const std::string& registerJson) {
    // The JSON is pasted straight into the components array, so it must be one object or a
    // comma-separated list of them. The label starts as "?", so reading "0" later proves that the
    // register wrote it.
    return R"({"name": "Button", "components": [)" + registerJson + R"(],
      "children": [{"name": "RedDot", "active": false, "children": [
        {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]}]})";
}

// Each test adds its templates, mounts them and calls notes.Create itself, because one of them
// needs registers that exist before the system has any entries.
class RedDotRegister : public testing::Test {
  protected:
    void SetUp() override { RegisterGameComponents(); }

    // Mounts the templates added so far.
    void Mount() {
        // Everything a test will instantiate must have been added by now, as each test mounts
        // once.
        assets.Mount(0);
        h.RunFrames(1);
    }
    eng::SceneObject* Make(const std::string& address) {
        // A template that fails to load is reported with the last log line as the reason, and the
        // caller still gets null, so the tests check the result before using it.
        eng::SceneObject* made = eng::Assets::InstantiateNow(address);
        EXPECT_NE(made, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
        return made;
    }
    // Reads the dot's own flag, so the answer does not depend on whether the button above it is
    // active.
    static bool DotShown(eng::SceneObject* button) {
        return button->GetTransform().Find("RedDot")->GetSceneObject().ActiveSelf();
    }
    // Writes the entry with target ids -1, -1, which exists only after notes.Create. The tests
    // read the dot straight after this call without running a frame, so registers must react to
    // the change itself and not poll.
    void Set(Category category, bool on) { notes.GetData(category, -1, -1)->on.SetValue(on); }

    testing_support::Harness h;
    testing_support::TempAssetFolder assets;
    // No data set: no rule runs, the tests set the entries themselves.
    GameNotificationSystem notes{GameNotificationSystem::Environment{
        [] { return GameNotificationSystem::RuleInputs{}; }, [](float, std::function<void()>) {}}};
};

TEST_F(RedDotRegister, ShowsTheDotWhileItsEntryIsOnAndTheCountAsDigits) {
    assets.Add("UI/Button", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "StageClear", "redDot": "RedDot", "reddotCount": "RedDot/Count"})"));
    Mount();
    notes.Create();
    eng::SceneObject* button = Make("UI/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(DotShown(button));
    // The count is already written while the entry is off and the dot hidden, so the label is set
    // at binding and not at the first change.
    EXPECT_EQ(button->GetTransform()
                  .Find("RedDot/Count")
                  ->GetSceneObject()
                  .GetComponent<eng::ui::Text>()
                  ->GetText(),
              "0");
    Set(Category::StageClear, true);
    EXPECT_TRUE(DotShown(button));
    Set(Category::UpgradePopup, false);
    EXPECT_TRUE(DotShown(button)) << "another category's entry";
    Set(Category::StageClear, false);
    EXPECT_FALSE(DotShown(button));
}

// One entry can drive a dot and its opposite marker.
TEST_F(RedDotRegister, AReversedRegisterShowsExactlyWhileTheEntryIsOff) {
    assets.Add("UI/Plain", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "UpgradePopup", "redDot": "RedDot"})"));
    assets.Add("UI/Reversed", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "UpgradePopup", "redDot": "RedDot", "reverse": true})"));
    Mount();
    notes.Create();
    eng::SceneObject* plain = Make("UI/Plain");
    eng::SceneObject* reversed = Make("UI/Reversed");
    ASSERT_TRUE(plain && reversed);
    // Starts with off, which must already show the reversed dot although the template hides it,
    // then crosses the change in both directions.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        Set(Category::UpgradePopup, on);
        EXPECT_EQ(DotShown(plain), on);
        EXPECT_EQ(DotShown(reversed), !on);
    }
}

// A screen made before the system's Create waits for its category, then follows it.
TEST_F(RedDotRegister, ARegisterMadeBeforeCreateFollowsItsCategoryOnceAdded) {
    assets.Add("UI/Product", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "UpgradeProduct", "redDot": "RedDot", "reverse": true})"));
    // Both registers are reversed on purpose. Bound to an entry that is off, a reversed one shows
    // its dot, while an unbound one leaves it hidden; with plain registers the two would look the
    // same after Create.
    assets.Add("UI/Elsewhere", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "UpgradeProduct", "targetIdx": 4, "redDot": "RedDot", "reverse": true})"));
    Mount();
    eng::SceneObject* product = Make("UI/Product");
    eng::SceneObject* elsewhere = Make("UI/Elsewhere");
    ASSERT_TRUE(product && elsewhere);
    EXPECT_FALSE(DotShown(product)) << "nothing to follow yet";

    notes.Create();
    EXPECT_TRUE(DotShown(product)) << "bound at its category's addition: off, reversed";
    Set(Category::UpgradeProduct, true);
    EXPECT_FALSE(DotShown(product));
    Set(Category::UpgradeProduct, false);
    EXPECT_TRUE(DotShown(product));
    EXPECT_FALSE(DotShown(elsewhere)) << "no entry with its target ids: nothing bound";
}

// The target id 7 matches no entry, and in the test above such a mismatch left the register
// unbound. Here the flag makes it follow the entry with ids -1, -1 all the same.
TEST_F(RedDotRegister, AnyCheckInCategoryFollowsTheCategoryWhateverTheTargetIds) {
    assets.Add("UI/Any", Button(R"({"type": "GameNotificationRegister", "awakeRegit": true,
        "category": "UpgradePopup", "targetIdx": 7, "anyCheckInCategory": true, "redDot": "RedDot"})"));
    Mount();
    notes.Create();
    eng::SceneObject* any = Make("UI/Any");
    ASSERT_NE(any, nullptr);
    EXPECT_FALSE(DotShown(any));
    Set(Category::UpgradePopup, true);
    EXPECT_TRUE(DotShown(any));
    Set(Category::UpgradePopup, false);
    EXPECT_FALSE(DotShown(any));
}

TEST_F(RedDotRegister, RunTimeInitBindsAndRemoveRegistLetsGo) {
    assets.Add("UI/Later", Button(R"({"type": "GameNotificationRegister", "redDot": "RedDot"})"));
    Mount();
    notes.Create();
    // Switched on before the button is made, so a dot that stays hidden can only mean that nothing
    // is bound. It also means Init has to show the present value without waiting for a change.
    Set(Category::StageClear, true);
    eng::SceneObject* button = Make("UI/Later");
    ASSERT_NE(button, nullptr);
    auto* reg = button->GetComponent<GameNotificationRegister>();
    EXPECT_FALSE(DotShown(button)) << "not bound without awakeRegit";

    reg->Init(Category::StageClear, -1, -1, false);
    EXPECT_TRUE(DotShown(button));
    reg->RemoveRegist();
    EXPECT_FALSE(DotShown(button));
    EXPECT_EQ(reg->targetIdx, -1);
    // The entry was still on, so it is taken off and on again: a listener left behind would get a
    // real change and show the dot.
    Set(Category::StageClear, false);
    Set(Category::StageClear, true);
    EXPECT_FALSE(DotShown(button)) << "no longer following";

    reg->Init(-1, -1);  // the stored category again, shown at once
    EXPECT_TRUE(DotShown(button));
}

TEST_F(RedDotRegister, AMultiRegisterShowsWhileAnyEntryIsOnAndNeverWithAnEmptyList) {
    // Written out in full because Button hides its dot, and this one must start visible for the
    // register to have something to hide.
    assets.Add("UI/Empty", R"({"name": "Button", "components": [
        {"type": "GameNotificationMultiRegister", "redDot": "RedDot"}],
      "children": [{"name": "RedDot"}]})");
    // The third item lacks awakeRegit, so it stays unbound and StageClear has no say until Init is
    // called for it.
    assets.Add("UI/Multi",
               Button(R"({"type": "GameNotificationMultiRegister", "redDot": "RedDot", "listNoti": [
        {"awakeRegit": true, "category": "UpgradePopup"},
        {"awakeRegit": true, "category": "UpgradeProduct"},
        {"category": "StageClear"}]})"));
    Mount();
    notes.Create();
    eng::SceneObject* empty = Make("UI/Empty");
    eng::SceneObject* multi = Make("UI/Multi");
    ASSERT_TRUE(empty && multi);
    for (const bool on : {false, true}) {
        Set(Category::UpgradePopup, on);
        EXPECT_FALSE(DotShown(empty)) << "a template's shown dot is hidden for good by an empty list";
    }

    struct Case {
        bool popup, product, stageClear, shown;
    };
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true},  {false, true, false, true},
        {true, true, false, true},    {false, false, true, false},  // StageClear's Data waits for Init
    };
    // The entries change one at a time, so the dot may pass through other states on the way; only
    // the result after all three is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.popup << c.product << c.stageClear);
        Set(Category::UpgradePopup, c.popup);
        Set(Category::UpgradeProduct, c.product);
        Set(Category::StageClear, c.stageClear);
        EXPECT_EQ(DotShown(multi), c.shown);
    }

    auto* reg = multi->GetComponent<GameNotificationMultiRegister>();
    // The last case left StageClear on and the other two off, so the dot can only come from the
    // item this call has just bound.
    reg->Init(Category::StageClear, -1, -1);
    EXPECT_TRUE(DotShown(multi)) << "bound by Init, and StageClear is on";
    Set(Category::StageClear, false);
    EXPECT_FALSE(DotShown(multi));

    // All three entries are off at this point, so the dot is due to the added reversed item alone,
    // and it must appear without a change of value.
    reg->Add(Category::UpgradeProduct, -1, -1, true);  // on while UpgradeProduct is off
    EXPECT_TRUE(DotShown(multi));
    // The reversed item turns off and the template's plain item for the same category turns on.
    // The dot stays only because Add put the new item beside the old one and did not replace it.
    Set(Category::UpgradeProduct, true);
    EXPECT_TRUE(DotShown(multi)) << "the plain UpgradeProduct Data is on now";
}

TEST_F(RedDotRegister, AnIgnoreRegisterIsSilencedWhileItsIgnoredEntryIsOn) {
    // ignoreData's reverse takes no part; a missing ignored entry counts as off.
    assets.Add("UI/Ignore", Button(R"({"type": "GameNotificationIgnoreRegister", "redDot": "RedDot",
        "notiData": {"awakeRegit": true, "category": "UpgradePopup"},
        "ignoreData": {"awakeRegit": true, "category": "StageClear", "reverse": true}})"));
    // No entry has target id 2, so nothing can ever silence this register and its dot must follow
    // notiData alone in each case.
    assets.Add("UI/IgnoreNothing", Button(R"({"type": "GameNotificationIgnoreRegister", "redDot": "RedDot",
        "notiData": {"awakeRegit": true, "category": "UpgradePopup"},
        "ignoreData": {"awakeRegit": true, "category": "StageClear", "targetIdx": 2}})"));
    Mount();
    notes.Create();
    eng::SceneObject* ignore = Make("UI/Ignore");
    eng::SceneObject* nothing = Make("UI/IgnoreNothing");
    ASSERT_TRUE(ignore && nothing);
    struct Case {
        bool noti, ignored, shown;
    };
    // The order matters. From the second case to the third only the ignored entry changes, so that
    // change alone must hide the dot. Going into the last case, UpgradePopup comes on while still
    // silenced, and the dot appears when StageClear then goes off.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false},
                         Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.noti << c.ignored);
        Set(Category::UpgradePopup, c.noti);
        Set(Category::StageClear, c.ignored);
        // If the reverse in ignoreData counted, {true, false} would be silenced and {true, true}
        // shown, the opposite of what is expected here.
        EXPECT_EQ(DotShown(ignore), c.shown);
        EXPECT_EQ(DotShown(nothing), c.noti);
    }
}

TEST_F(RedDotRegister, AnIgnoreRegisterBindsAtRunTimeWithInit) {
    // Neither half has awakeRegit, so the button stays unbound when made and its dot hidden, even
    // though UpgradeProduct is already on.
    assets.Add("UI/IgnoreLater", Button(R"({"type": "GameNotificationIgnoreRegister", "redDot": "RedDot",
        "notiData": {"category": "UpgradeProduct"}, "ignoreData": {"category": "UpgradePopup"}})"));
    Mount();
    notes.Create();
    Set(Category::UpgradeProduct, true);
    eng::SceneObject* button = Make("UI/IgnoreLater");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(DotShown(button));
    // Without arguments, Init binds both halves by their stored categories: the dot appearing
    // proves the first, and UpgradePopup hiding it again proves the second.
    button->GetComponent<GameNotificationIgnoreRegister>()->Init();
    EXPECT_TRUE(DotShown(button));
    Set(Category::UpgradePopup, true);
    EXPECT_FALSE(DotShown(button));
}

}  // namespace
