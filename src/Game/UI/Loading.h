#pragma once
// Loading: the full-screen cover that hides the world while the game scene and a stage load. The game
// root creates it once at start-up under its page root and keeps it for the whole run (it survives
// every scene load); the stage flow shows it and lifts it. It is shown and hidden directly, never opened
// through the screen system.
//
//     cover->Show(true);                      // full-screen picture, fully opaque
//     cover->Hide(true, [] { ... });          // gone at once; the action runs once
//     cover->Hide(false, [] { ... });         // timed: held hideHoldTime s, then gone; the action runs once
//
// States: hidden (object inactive), shown (opacity 1), fading (timed hide running).
#include <functional>
#include <string>
#include <string_view>

#include "Quilmar/UI/Base/UIBase.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class CanvasGroup;
class Text;
}  // namespace eng::ui

class Loading : public Quilmar::UIBase {
  public:
    // ---- template fields ----
    eng::Ref<eng::ui::CanvasGroup> group;   // opacity of the whole cover
    eng::Ref<eng::SceneObject> FullScreen;  // full-screen picture variant
    eng::Ref<eng::SceneObject> Spinner;     // small busy-indicator variant
    float hideTime = 3.f;                   // seconds that set the fade of a timed hide
    float hideHoldTime = 4.f;               // seconds a timed hide holds the cover before it goes
    eng::Ref<eng::ui::Text> TipText;        // optional tip line

    // ---- state ----
    float deletaTime = 0.f;  // seconds since the timed hide started
    bool hideAni = false;    // a timed hide runs

    // The screen base's own show and hide stay callable beside the cover's.
    using Quilmar::UIBase::Hide;
    using Quilmar::UIBase::Show;

    // Shows the cover at once: the full-screen picture when `worldTranslate`, else the spinner.
    void Show(bool worldTranslate);
    // Hides the cover at once (`Immediately`) or by the timed hide, then runs `action`. The action runs
    // exactly once per call: at once when hiding immediately or when the cover is already hidden, else
    // when the timed hide ends. A hide that comes while a timed hide is pending keeps the pending action:
    // both run, in call order, when the cover goes.
    void Hide(bool Immediately, std::function<void()> action);
    // A nearly transparent full-screen blocker: touches stop here while the world stays visible.
    void LockScreen();
    // Shows the localized text of `key` on the tip line, when the cover has one.
    void ShowTip(std::string_view key);
    // Kept for templates; the cover shows no stage or region picture and has no texts to refresh.
    void SetStageImage() {}
    void SetRegionImage() {}
    void RefreshText() {}

    // Whether the cover is up (its object active).
    bool IsShown() const;
    // The completion action(s) of the pending timed hide; empty when none.
    bool HasPendingHide() const { return static_cast<bool>(HideCallback); }

    void Serialize(eng::Fields& fields) override;

  protected:
    void Awake() override;
    // The screen base turns every direct child on when the cover is enabled: the chosen variant is put
    // back at once, so the two variants never show together.
    void OnEnable() override;
    void Update() override;

  private:
    void SetVariant(bool fullScreen, float alpha);
    void SetAlpha(float alpha);
    // Runs and forgets the pending action(s).
    void RunHideCallback();

    std::function<void()> HideCallback;  // completion action(s) of the current hide
    bool fullScreenVariant = true;       // the variant of the last Show or LockScreen
    float variantAlpha = 1.f;
};
