#pragma once
// The play test's hand on the screens: each frame it looks at them (a ScreenSnapshot) and taps with a
// finger of its own, through the input test driver, where a player would: the HUD's upgrade button when
// the red dot says something fits (ShopPolicy), the popup's tabs and buy buttons one after another
// (scrolling the list to a row out of view), its close button when nothing more fits; the next-stage
// button when the stage-clear dot is on and the popup's move button; the ad vehicle's offer (the cash
// ride, or close); the guidance's lines (a tap closes each); a running tutorial's steps (a tap for its
// lines and its highlighted target, a held finger for its hold). While it is busy the joystick must rest
// (Busy()).
//
//     ScreenPlayer hand(game.Fingers());
//     each frame, before it runs: hand.Update(screens, now, mayLeavePlay);   if (hand.Busy()) ...
#include <cstdint>
#include <deque>

#include "autoplay/ScreenSnapshot.h"

namespace testing_support {
class InputDriver;
}

namespace autoplay {

class ScreenPlayer {
  public:
    enum class Step {
        Play,         // the screens need nothing
        OpeningShop,  // the upgrade button was tapped
        Shopping,     // buying in the upgrade popup
        ClosingShop,  // its close button was tapped
        OpeningMove,  // the next-stage button was tapped
        Moving,       // the move button was tapped: the stage is being left
    };

    explicit ScreenPlayer(testing_support::InputDriver& fingers);

    // Once per frame, before it runs. `mayLeavePlay`: the joystick player may be stopped for a trip to the
    // screens now (it is not on its way to spend the money at an unlock spot).
    void Update(const ScreenSnapshot& screens, double now, bool mayLeavePlay);
    // The next stage plays: back to play.
    void NewStage();

    // The joystick must rest: a trip runs, a popup is up or the finger is busy.
    bool Busy() const { return step != Step::Play || !script.empty() || popupUp; }
    Step CurrentStep() const { return step; }
    // Short lower-case name of what the screens are getting ("shop", "move", "offer", "read",
    // "tutorial"), or null in play.
    const char* Doing() const;
    int64_t Trips() const { return trips; }          // shopping trips begun
    int64_t Taps() const { return buyTaps; }         // taps on buy buttons
    int64_t Rides() const { return rides; }          // cash rides taken
    int64_t Declined() const { return declined; }    // vehicle offers closed
    int64_t LinesRead() const { return linesRead; }  // guidance lines closed
    int64_t TutorialTaps() const { return tutorialTaps; }

    // Frames a tap's finger stays down; frames to wait after a tap, and after a scroll, before looking again.
    static constexpr int kTapFrames = 1;
    static constexpr int kSettleFrames = 8;
    static constexpr int kScrollSettleFrames = 40;
    // Frames a finger stays down for a tutorial's hold (just over 3 s at 60 frames a second; it asks
    // for 2).
    static constexpr int kHoldFrames = 181;
    // Game seconds a step may wait for the screens before it gives up (closing what is open).
    static constexpr double kStepTimeout = 6;

  private:
    struct Action {
        enum class Kind { Wait, Down, Move, Up };
        Kind kind = Kind::Wait;
        eng::Vec2 at;
    };
    void Tap(eng::Vec2 at);
    // A finger down at `at` for `framesDown` frames, then up and the screens left to settle.
    void Press(eng::Vec2 at, int framesDown);
    // Drags the list so that `row` comes into view, from a point of the list beside the buttons.
    void Scroll(const ScreenRect& list, const ScreenRect& row);
    void Enter(Step next, double now);
    void AnswerOffer(const ChoicePopupView& offer, const ScreenSnapshot& screens);
    void ReadLine(const ChoicePopupView& line);
    void FollowTutorial(const TutorialView& tutorial);
    // The next action of the current step.
    void Decide(const ScreenSnapshot& screens, double now, bool mayLeavePlay);
    void Play(const ScreenSnapshot& screens, double now, bool mayLeavePlay);
    void Shop(const UpgradePopupView& popup, const ScreenSnapshot& screens, double now);
    void Perform(const Action& action);

    testing_support::InputDriver& fingers;
    std::deque<Action> script;  // one action per frame
    Step step = Step::Play;
    double since = 0;     // game time the step began or last made progress
    double nextTrip = 0;  // game time the next shopping trip may begin
    bool popupUp = false;
    bool lineUp = false;
    bool tutorialUp = false;
    int64_t trips = 0;
    int64_t buyTaps = 0;
    int64_t rides = 0;
    int64_t declined = 0;
    int64_t linesRead = 0;
    int64_t tutorialTaps = 0;
};

}  // namespace autoplay
