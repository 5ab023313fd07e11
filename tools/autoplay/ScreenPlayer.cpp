#include "autoplay/ScreenPlayer.h"

#include <algorithm>

#include "support/InputDriver.h"

namespace autoplay {

namespace {
constexpr int kFinger = 1;                 // the driver's finger on the screens (the joystick has 0)
constexpr int kScrollFrames = 10;          // frames a scroll's finger moves
constexpr int kScrollHoldFrames = 6;       // frames it then rests, so that the list does not fling on
constexpr float kScrollMargin = 24.f;      // a row is scrolled this far inside the list, px
constexpr float kScrollMostOfList = 0.4f;  // the longest scroll, as a share of the list's height
constexpr float kBesideButtons = 0.12f;  // where a scroll starts: this far across the list (the rows' icons)
}  // namespace

ScreenPlayer::ScreenPlayer(testing_support::InputDriver& fingers) : fingers(fingers) {}

const char* ScreenPlayer::Doing() const {
    switch (step) {
        case Step::Play:
            return tutorialUp ? "tutorial" : lineUp ? "read" : popupUp ? "offer" : nullptr;
        case Step::OpeningShop:
        case Step::Shopping:
        case Step::ClosingShop:
            return "shop";
        case Step::OpeningMove:
        case Step::Moving:
            return "move";
    }
    return nullptr;
}

void ScreenPlayer::Enter(Step next, double now) {
    step = next;
    since = now;
}

void ScreenPlayer::NewStage() {
    script.clear();
    popupUp = false;
    step = Step::Play;
    nextTrip = 0;
}

void ScreenPlayer::Tap(eng::Vec2 at) {
    Press(at, kTapFrames);
}

void ScreenPlayer::Press(eng::Vec2 at, int framesDown) {
    script.push_back({Action::Kind::Wait, at});  // the joystick's finger lifts first
    script.push_back({Action::Kind::Down, at});
    for (int i = 1; i < framesDown; ++i) script.push_back({Action::Kind::Wait, at});
    script.push_back({Action::Kind::Up, at});
    for (int i = 0; i < kSettleFrames; ++i) script.push_back({Action::Kind::Wait, at});
}

void ScreenPlayer::Scroll(const ScreenRect& list, const ScreenRect& row) {
    // Dragging up moves the rows up: a row below the list comes into view.
    float shift = 0.f;
    if (row.min.y < list.min.y) shift = list.min.y - row.min.y + kScrollMargin;
    if (row.max.y > list.max.y) shift = list.max.y - row.max.y - kScrollMargin;
    const float most = (list.max.y - list.min.y) * kScrollMostOfList;
    shift = std::clamp(shift, -most, most);
    const eng::Vec2 from{list.min.x + (list.max.x - list.min.x) * kBesideButtons,
                         list.Centre().y - shift * 0.5f};
    const eng::Vec2 to{from.x, from.y + shift};
    script.push_back({Action::Kind::Down, from});
    for (int i = 1; i <= kScrollFrames; ++i)
        script.push_back(
            {Action::Kind::Move, eng::Vec2::Lerp(from, to, static_cast<float>(i) / kScrollFrames)});
    for (int i = 0; i < kScrollHoldFrames; ++i) script.push_back({Action::Kind::Move, to});
    script.push_back({Action::Kind::Up, to});
    for (int i = 0; i < kScrollSettleFrames; ++i) script.push_back({Action::Kind::Wait, to});
}

void ScreenPlayer::Perform(const Action& action) {
    switch (action.kind) {
        case Action::Kind::Wait:
            break;
        case Action::Kind::Down:
            fingers.Begin(kFinger, action.at);
            break;
        case Action::Kind::Move:
            fingers.MoveTo(kFinger, action.at);
            break;
        case Action::Kind::Up:
            fingers.End(kFinger, action.at);
            break;
    }
}

void ScreenPlayer::Update(const ScreenSnapshot& screens, double now, bool mayLeavePlay) {
    popupUp = screens.AnyPopup();
    lineUp = screens.conversation.has_value();
    tutorialUp = screens.tutorial.has_value();
    if (script.empty()) {
        // The guidance's line and the vehicle's offer come whatever else goes on: the line holds the
        // joystick until it is read; until the offer is answered the vehicle stays.
        if (screens.tutorial)
            FollowTutorial(*screens.tutorial);
        else if (screens.conversation)
            ReadLine(*screens.conversation);
        else if (screens.vehicle)
            AnswerOffer(*screens.vehicle, screens);
        else
            Decide(screens, now, mayLeavePlay);
    }
    if (!script.empty()) {
        Perform(script.front());
        script.pop_front();
    }
}

void ScreenPlayer::FollowTutorial(const TutorialView& tutorial) {
    switch (tutorial.step) {
        case TutorialView::Step::Wait:
            break;
        case TutorialView::Step::Tap:
            Tap(tutorial.at);
            ++tutorialTaps;
            break;
        case TutorialView::Step::Hold:
            Press(tutorial.at, kHoldFrames);
            break;
    }
}

void ScreenPlayer::ReadLine(const ChoicePopupView& line) {
    if (!line.ready || !line.close.tappable) return;
    Tap(line.close.at);
    ++linesRead;
}

void ScreenPlayer::AnswerOffer(const ChoicePopupView& offer, const ScreenSnapshot& screens) {
    if (!offer.ready) return;
    if (screens.cash >= screens.ridePrice && offer.accept.tappable) {
        Tap(offer.accept.at);
        ++rides;
    } else if (offer.close.tappable) {
        Tap(offer.close.at);
        ++declined;
    }
}

void ScreenPlayer::Decide(const ScreenSnapshot& screens, double now, bool mayLeavePlay) {
    const bool timedOut = now - since > kStepTimeout;
    switch (step) {
        case Step::Play:
            Play(screens, now, mayLeavePlay);
            break;
        case Step::OpeningShop:
            if (screens.upgrade && screens.upgrade->ready)
                Enter(Step::Shopping, now);
            else if (timedOut)
                Enter(Step::Play, now);
            break;
        case Step::Shopping:
            if (screens.upgrade)
                Shop(*screens.upgrade, screens, now);
            else
                Enter(Step::Play, now);
            break;
        case Step::ClosingShop:
            if (!screens.upgrade) {
                Enter(Step::Play, now);
            } else if (timedOut && screens.upgrade->close.tappable) {
                Tap(screens.upgrade->close.at);
                since = now;
            }
            break;
        case Step::OpeningMove:
            if (const auto& popup = screens.nextStage; popup && popup->ready) {
                if (popup->accept.tappable) {
                    Tap(popup->accept.at);
                    Enter(Step::Moving, now);
                } else if (popup->close.tappable) {
                    Tap(popup->close.at);  // not every condition holds after all
                    Enter(Step::Play, now);
                }
            } else if (timedOut) {
                Enter(Step::Play, now);
            }
            break;
        case Step::Moving:
            // The session ends this step when the next stage plays; a move that never began leaves the
            // popup up, and play closes it.
            if (timedOut) Enter(Step::Play, now);
            break;
    }
}

void ScreenPlayer::Play(const ScreenSnapshot& screens, double now, bool mayLeavePlay) {
    // A popup left up (a trip that gave up, a move that did not happen) is closed first.
    for (const TapTarget* close : {screens.upgrade ? &screens.upgrade->close : nullptr,
                                   screens.nextStage ? &screens.nextStage->close : nullptr})
        if (close) {
            if (close->tappable) Tap(close->at);
            return;
        }
    if (!mayLeavePlay) return;
    if (screens.stageClearDot && screens.nextStageButton && screens.nextStageButton->tappable) {
        Tap(screens.nextStageButton->at);
        Enter(Step::OpeningMove, now);
        return;
    }
    if (screens.upgradeDot && now >= nextTrip && screens.upgradeButton && screens.upgradeButton->tappable &&
        ChooseOffer(screens.offers, screens.purse)) {
        Tap(screens.upgradeButton->at);
        ++trips;
        nextTrip = now + kShopEvery;
        Enter(Step::OpeningShop, now);
    }
}

void ScreenPlayer::Shop(const UpgradePopupView& popup, const ScreenSnapshot& screens, double now) {
    if (!popup.ready) return;
    const std::optional<ShopOffer> pick = ChooseOffer(screens.offers, screens.purse);
    // Nothing fits any more, or what fits cannot be bought from here: done.
    if (!pick || now - since > kStepTimeout) {
        if (popup.close.tappable) {
            Tap(popup.close.at);
            Enter(Step::ClosingShop, now);
        }
        return;
    }
    if (pick->kind != popup.tab) {
        const TapTarget& tab = pick->kind == ShopOffer::Kind::Level ? popup.levelTab : popup.upgradeTab;
        if (tab.tappable) Tap(tab.at);
        return;
    }
    const auto row = std::find_if(popup.rows.begin(), popup.rows.end(), [&pick](const OfferRow& r) {
        return r.kind == pick->kind && r.id == pick->id;
    });
    if (row == popup.rows.end()) return;
    if (!popup.list.Contains(row->buyRect)) {
        Scroll(popup.list, row->buyRect);
        return;
    }
    if (row->buy.tappable) {
        Tap(row->buy.at);
        ++buyTaps;
        since = now;
    }
}

}  // namespace autoplay
