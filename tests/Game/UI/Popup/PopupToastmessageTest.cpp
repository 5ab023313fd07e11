// The toast, through the path that opens it by itself: saving that stops (the save file's place taken by
// a folder) and works again is told to the player above every other popup; the toast leaves by itself
// after its stay and the popup stack forgets it; a tap on the card closes it earlier.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using small_popup_test::Booted;
namespace fs = std::filesystem;

bool InPopupStack(Booted& game, const Quilmar::UIBase* screen) {
    const auto& stack = game.UI().OpenPopupList();
    return std::any_of(stack.begin(), stack.end(), [&](const auto& p) { return p.Get() == screen; });
}

TEST(PopupToastmessage, SavingThatStopsAndWorksAgainIsToldAboveEveryPopup) {
    Booted game;
    ASSERT_TRUE(game.booted);
    UserDataSystem& data = game.game.Data();
    const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
    PopupOption* option = game.OpenAndShow<PopupOption>();
    ASSERT_NE(option, nullptr);

    const std::string path = game.game.SavePath();
    fs::remove(path);
    fs::create_directories(path + "/taken");
    ASSERT_FALSE(data.Save(true).Ok());
    PopupToastmessage* toast = nullptr;
    ASSERT_TRUE(
        game.H().RunUntil([&] { return Booted::IsShown(toast = game.UI().GetUI<PopupToastmessage>()); }, 60));
    EXPECT_EQ(toast->desc->GetText(), data.SavingStoppedText(localize));
    EXPECT_FALSE(toast->title->GetSceneObject().ActiveSelf()) << "no title";
    EXPECT_EQ(toast->GetCanvas()->SortingOrder(), PopupToastmessage::kSortingOrder);
    EXPECT_GT(toast->GetCanvas()->SortingOrder(), option->GetCanvas()->SortingOrder());
    EXPECT_TRUE(InPopupStack(game, toast));

    // It leaves by itself; the popup below stays.
    ASSERT_TRUE(game.RunUntilGone(toast, 60 * 5)) << "the toast stayed";
    EXPECT_FALSE(InPopupStack(game, toast));
    EXPECT_TRUE(Booted::IsShown(option));
    EXPECT_TRUE(InPopupStack(game, option));

    fs::remove_all(path);
    ASSERT_TRUE(data.Save(true).Ok());
    ASSERT_TRUE(game.H().RunUntil([&] { return Booted::IsShown(toast); }, 60));
    EXPECT_EQ(toast->desc->GetText(), data.SavingResumedText(localize));
    game.H().Tap(toast->closeBtn->GetSceneObject());
    EXPECT_TRUE(toast->IsHiding()) << "a tap on the card closes it";
    ASSERT_TRUE(game.RunUntilGone(toast));
    EXPECT_FALSE(InPopupStack(game, toast));
}

// A title shows only when given; a new message on a toast that is up gets its whole stay.
TEST(PopupToastmessage, ATitleShowsWhenGivenAndANewMessageStaysItsWholeTime) {
    Booted game;
    ASSERT_TRUE(game.booted);
    PopupToastmessage* toast =
        game.OpenAndShow<PopupToastmessage>([](PopupToastmessage* t) { t->Show("Stage 2", "Coming soon"); });
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->title->GetSceneObject().ActiveSelf());
    EXPECT_EQ(toast->title->GetText(), "Stage 2");
    EXPECT_EQ(toast->desc->GetText(), "Coming soon");

    game.H().RunSeconds(2.0);
    ASSERT_TRUE(Booted::IsShown(toast));
    game.UI().OpenUI<PopupToastmessage>([](PopupToastmessage* t) { t->Show("", "Second"); });
    EXPECT_FALSE(toast->title->GetSceneObject().ActiveSelf());
    EXPECT_EQ(toast->desc->GetText(), "Second");
    game.H().RunSeconds(2.0);
    EXPECT_TRUE(Booted::IsShown(toast)) << "the second message went with the first one's stay";
    EXPECT_TRUE(game.RunUntilGone(toast, 60 * 2));
}

}  // namespace
