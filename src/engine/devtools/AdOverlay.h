#pragma once
// eng::devtools::AdOverlay: one simulated full-screen ad on screen (made by AdPresenter, never by templates):
// a dark backdrop that shields the game, an "AD" title with the unit id, a countdown ("Reward in N s"
// for rewarded ads, "Close in N s" for interstitials) and a close button that becomes usable when the
// countdown ends. The countdown runs on real time (unscaled), so a paused game still lets the ad finish.
// Closing calls the close action once and destroys the overlay.
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ads/ShowRequest.h"

namespace eng::ui {
class Button;
class Canvas;
class Text;
}  // namespace eng::ui

namespace eng::devtools {

class AdOverlay final : public Component {
  public:
    static constexpr int kSortingOrder = 32766;  // over the game, under the debug console

    // Builds the overlay for `request`; `onClose` runs (on the frame thread) when the user closes it.
    void Open(const ads::ShowRequest& request, std::function<void(const std::string& unitId)> onClose);

    const ads::ShowRequest& Request() const { return request_; }
    // Seconds of countdown left, >= 0.
    double RemainingSeconds() const { return remaining_; }
    bool CanClose() const { return remaining_ <= 0.0; }
    // What the close button does; ignored before the countdown ends or once closed.
    void Close();
    // Closes now whatever the countdown (the presenter going away); the close action still runs.
    void ForceClose();

    ui::Button* CloseButton() const;
    ui::Text* TitleText() const;  // "AD"
    ui::Text* UnitText() const;   // the unit id
    ui::Text* CountdownText() const;

  protected:
    void Update() override;

  private:
    void ShowCountdown();

    ads::ShowRequest request_;
    std::function<void(const std::string&)> onClose_;
    double remaining_ = 0.0;  // seconds
    int shownSeconds_ = -1;   // the whole seconds the countdown text shows now
    bool closed_ = false;

    Ref<ui::Canvas> canvas_;
    Ref<ui::Text> title_;
    Ref<ui::Text> unit_;
    Ref<ui::Text> countdown_;
    Ref<ui::Button> closeButton_;
};

}  // namespace eng::devtools
