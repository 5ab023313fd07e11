/*
 * Builds the nodes of one full-screen ad in code and drives them from a single countdown value.
 * Open stores the request and the close action, creates the nodes and shows the first countdown
 * state; Update then lowers remaining_ and lets ShowCountdown refresh the label and the button.
 * Both ways of closing end in ForceClose, where closed_ ensures that the close action runs at most
 * once per Open.
 */
#include "engine/devtools/AdOverlay.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/devtools/OverlayUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng::devtools {

namespace {

constexpr Color kBackdrop{0.03f, 0.03f, 0.05f, 0.96f};
constexpr Color kCardColor{0.16f, 0.18f, 0.24f, 1.f};
constexpr Color kCloseColor{0.85f, 0.85f, 0.88f, 1.f};
constexpr Color kFaintText{0.75f, 0.77f, 0.82f, 1.f};

}  // namespace

void AdOverlay::Open(const ads::ShowRequest& request, std::function<void(const std::string&)> onClose) {
    request_ = request;
    onClose_ = std::move(onClose);
    // A negative countdown becomes 0, which makes the ad closable from the first frame.
    remaining_ = std::max(0.0, request.countdownSeconds);
    closed_ = false;

    SceneObject& self = GetSceneObject();
    canvas_ = &overlay::AddTopCanvas(self, kSortingOrder);
    ui::Image& backdrop = overlay::AddPanel("Backdrop", self, overlay::Stretch({0, 0}, {1, 1}), kBackdrop);
    SceneObject& screen = backdrop.GetSceneObject();

    ui::Image& card =
        overlay::AddPanel("Card", screen, overlay::Stretch({0.08f, 0.3f}, {0.92f, 0.7f}), kCardColor);
    SceneObject& cardObject = card.GetSceneObject();
    title_ = &overlay::AddLabel("Title", cardObject, overlay::Stretch({0.f, 0.62f}, {1.f, 0.95f}), "AD",
                                160.f, Color::White(), ui::TextAnchor::MiddleCenter);
    unit_ = &overlay::AddLabel("Unit", cardObject, overlay::Stretch({0.f, 0.45f}, {1.f, 0.62f}),
                               request.unitId, 40.f, kFaintText, ui::TextAnchor::MiddleCenter);
    countdown_ = &overlay::AddLabel("Countdown", cardObject, overlay::Stretch({0.f, 0.1f}, {1.f, 0.4f}), "",
                                    56.f, Color::White(), ui::TextAnchor::MiddleCenter);

    const Vec2 topRight{1.f, 1.f};
    ui::Button& close = overlay::AddButton(
        "Close", screen, overlay::Pinned(topRight, topRight, {-40.f, -60.f}, {140.f, 140.f}), "X",
        kCloseColor, Color::Black());
    closeButton_ = &close;
    const Ref<AdOverlay> me(this);
    close.onClick.AddListener([me] {
        if (AdOverlay* overlay = me.Get()) overlay->Close();
    });
    // The label was created empty, so this call gives it its first text and sets the button's
    // state. shownSeconds_ starts at -1, which no countdown yields, so even a countdown of 0 gets
    // past the early return.
    ShowCountdown();
}

ui::Button* AdOverlay::CloseButton() const {
    return closeButton_.Get();
}
ui::Text* AdOverlay::TitleText() const {
    return title_.Get();
}
ui::Text* AdOverlay::UnitText() const {
    return unit_.Get();
}
ui::Text* AdOverlay::CountdownText() const {
    return countdown_.Get();
}

void AdOverlay::Update() {
    if (closed_) return;
    if (ui::Canvas* canvas = canvas_.Get()) overlay::KeepOnTop(*canvas);
    if (remaining_ > 0.0)
        remaining_ = std::max(0.0, remaining_ - static_cast<double>(Time::UnscaledDeltaTime()));
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    // Rounding up keeps the label honest: 4.2 s left shows 5, 0.1 s shows 1, and 0 appears only
    // when remaining_ is exactly 0, the same moment CanClose turns true.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_) return;  // the text changes once a second, not every frame
    shownSeconds_ = seconds;
    const bool rewarded = request_.format == ads::AdFormat::Rewarded;
    if (ui::Text* text = countdown_.Get()) {
        if (seconds > 0)
            text->SetText(fmt::format("{} in {} s", rewarded ? "Reward" : "Close", seconds));
        else
            text->SetText(rewarded ? "Reward earned" : "You can close the ad");
    }
    // Reached only when the whole second changes, which is enough because the button's state flips
    // only on the step to 0.
    if (ui::Button* button = closeButton_.Get()) button->SetInteractable(seconds <= 0);
}

void AdOverlay::Close() {
    if (!CanClose()) return;
    ForceClose();
}

void AdOverlay::ForceClose() {
    if (closed_) return;
    // Set before the close action runs, so a nested call to ForceClose returns at once.
    closed_ = true;
    if (ui::Button* button = closeButton_.Get()) button->SetInteractable(false);
    // Off the screen at once (the destroy itself waits for the end of the frame).
    GetSceneObject().SetActive(false);
    GetSceneObject().Destroy();
    // Moved to a local so the overlay no longer holds the action while it runs. A moved-from
    // std::function has an unspecified value, hence the explicit null.
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose(request_.unitId);
}

}  // namespace eng::devtools
