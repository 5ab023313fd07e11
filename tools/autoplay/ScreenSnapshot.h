#pragma once
// What the scripted player sees of the game's screens at one moment: the HUD's buttons and red dots, the
// popups it deals with and what the upgrade popup sells, as plain values read from the live screens (see
// ScreenReader), so that its choices can be tested on made-up screens. Positions are logical screen px
// (y up), where a finger taps.
#include <cstdint>
#include <optional>
#include <vector>

#include "autoplay/ShopPolicy.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Vec.h"

namespace autoplay {

// A button or toggle: where its centre is and whether a tap there would press it now (shown,
// interactable, its screen taking input).
struct TapTarget {
    eng::Vec2 at;
    bool tappable = false;
};

// A screen rectangle, logical px.
struct ScreenRect {
    eng::Vec2 min;
    eng::Vec2 max;
    bool Contains(const ScreenRect& other) const {
        return other.min.x >= min.x && other.min.y >= min.y && other.max.x <= max.x && other.max.y <= max.y;
    }
    eng::Vec2 Centre() const { return (min + max) * 0.5f; }
};

// A row of the upgrade popup and its buy button.
struct OfferRow {
    ShopOffer::Kind kind = ShopOffer::Kind::Upgrade;
    int32_t id = 0;  // as ShopOffer::id
    TapTarget buy;
    ScreenRect buyRect;
};

struct UpgradePopupView {
    bool ready = false;  // shown and done opening: its close button works
    TapTarget close;
    TapTarget levelTab;                            // the food levels
    TapTarget upgradeTab;                          // the one-time upgrades
    ShopOffer::Kind tab = ShopOffer::Kind::Level;  // the tab shown
    ScreenRect list;                               // the shown tab's scrolling viewport
    std::vector<OfferRow> rows;                    // the shown tab's rows
};

// A popup the player leaves by one button or by closing it.
struct ChoicePopupView {
    bool ready = false;
    TapTarget close;
    TapTarget accept;  // the next-stage popup's move button; the vehicle offer's cash ride
};

// The step of the tutorial map that runs, as far as a finger goes.
struct TutorialView {
    enum class Step {
        Wait,  // it completes by itself (a time, a popup, a text)
        Tap,   // a tap at `at`: a line to read (anywhere), or the highlighted target
        Hold,  // a finger held on the stage at `at` until it completes
    };
    Step step = Step::Wait;
    eng::Vec2 at;
};

struct ScreenSnapshot {
    std::optional<TapTarget> upgradeButton;    // the HUD's, while the HUD is up
    std::optional<TapTarget> nextStageButton;  // while unlocked
    bool upgradeDot = false;                   // a one-time upgrade or a food level can be bought
    bool stageClearDot = false;                // the stage can be left
    std::optional<UpgradePopupView> upgrade;   // while the popup is up (opening and closing included)
    std::optional<ChoicePopupView> nextStage;
    std::optional<ChoicePopupView> vehicle;       // the ad vehicle's offer
    std::optional<ChoicePopupView> conversation;  // the guidance's line: a tap closes it
    std::optional<TutorialView> tutorial;         // while a tutorial map runs
    int32_t cash = 0;
    int32_t ridePrice = 0;          // the cash ride's price
    ShopPurse purse;                // the money, what to keep for the next unlock spot
    std::vector<ShopOffer> offers;  // what the upgrade popup sells now (PurchaseRecords)

    bool AnyPopup() const { return upgrade || nextStage || vehicle || conversation || tutorial; }
};

}  // namespace autoplay
