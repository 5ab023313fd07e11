// The conversation box: the line shows at once, the otter takes its pose 0.2 s later; a new line with
// another pose moves the otter again after its own 0.2 s.
#include <gtest/gtest.h>

#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/SmallPopupTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace {

using small_popup_test::Booted;
using Pose = PopupConversation::OtterType;

TEST(PopupConversation, TheLineShowsAtOnceAndTheOtterTakesItsPoseAFifthOfASecondLater) {
    Booted game;
    ASSERT_TRUE(game.booted);
    PopupConversation* talk = game.OpenAndShow<PopupConversation>();
    ASSERT_NE(talk, nullptr);
    eng::anim::Animator& otter = *talk->OtterAnim;
    EXPECT_TRUE(otter.IsInState("Idle")) << "the otter rests until told";

    struct Step {
        const char* line;
        Pose pose;
        const char* before;
        const char* after;
    };
    const Step steps[] = {{"Welcome!", Pose::Happy, "Idle", "Happy"},
                          {"Open the counter.", Pose::Idle, "Happy", "Idle"}};
    for (const Step& step : steps) {
        talk->Set(step.line, step.pose);
        EXPECT_EQ(talk->ConversationText->GetText(), step.line);
        game.H().RunSeconds(0.15);
        EXPECT_EQ(otter.CurrentState(), step.before) << step.line;
        game.H().RunSeconds(0.1);
        EXPECT_EQ(otter.CurrentState(), step.after) << step.line;
    }
}

// The guidance opens the box once at start-up and hides it at once, so later lines show without a load;
// a pose asked for just before that hide is taken at the next showing.
TEST(PopupConversation, APreloadedBoxShowsItsNextLineAtOnce) {
    Booted game;
    ASSERT_TRUE(game.booted);
    game.UI().OpenUI<PopupConversation>([](PopupConversation* p) { p->Hide(); });
    ASSERT_TRUE(game.H().RunUntil([&] { return game.UI().GetUI<PopupConversation>() != nullptr; }, 60));
    PopupConversation* talk = game.UI().GetUI<PopupConversation>();
    ASSERT_TRUE(game.RunUntilGone(talk));

    bool set = false;
    game.UI().OpenUI<PopupConversation>([&](PopupConversation* p) {
        p->Set("Nice catch!", Pose::Happy);
        set = true;
    });
    EXPECT_TRUE(set) << "a cached box is set up within the call";
    game.H().RunSeconds(0.3);
    EXPECT_TRUE(Booted::IsShown(talk));
    EXPECT_EQ(talk->ConversationText->GetText(), "Nice catch!");
    EXPECT_TRUE(talk->OtterAnim->IsInState("Happy"));
}

}  // namespace
