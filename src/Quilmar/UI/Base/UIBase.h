#pragma once
// Quilmar::UIBase: the base component of every screen (HUD, pages, popups, top-layer screens).
//
// Life cycle: hidden (inactive) -> showing (active, show state playing; children revealed when "Init" is
// left) -> shown ("Idle" reached, close button on) -> hiding ("Hide" playing, close button off, the
// screen's input blocked) -> hidden (OnHideAfter). Without an animator, shown and hidden are reached
// within the calling step. The animator's states reach this class through Quilmar::UIBaseStateMachine.
//
// Sections: nested types · fields · virtual operations (slot order) · helpers
#include <functional>
#include <string>
#include <vector>
#include "Quilmar/UI/Base/OneShotAction.h"
#include "Quilmar/UI/Base/UIBaseType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class HudCurrencyTop;

namespace eng::anim {
class Animator;
}
namespace eng::gfx {
class ParticleSystem;
}
namespace eng::ui {
class Button;
class Canvas;
class CanvasGroup;
}  // namespace eng::ui

namespace Quilmar {

class UIBase : public eng::Component, public IUIBase {
  public:
    // ---- nested types ----
    // A sub-canvas or particle renderer drawn at the popup's canvas order plus `order`.
    struct SortingOrder {
        eng::Ref<eng::SceneObject> target;
        int order = 0;  // offset from the screen canvas's order, typical 1..100
        void Serialize(eng::Fields& fields);
    };
    struct OriginSortingData {
        std::string sortingLayerName;
        int sortingOrder = 0;
    };

    // Order offset of every particle renderer when batchParticleOrder is set.
    static constexpr int kBatchParticleOrderOffset = 88;

    // ---- fields (template unless noted) ----
    eng::Ref<HudCurrencyTop> CurrencyTop;  // may be absent
    UIBaseType uiType = UIBaseType::Ingame;
    std::string uiShowStateName;                   // animator state played on activation
    eng::Ref<eng::anim::Animator> activeAnimator;  // may be absent
    eng::Ref<eng::ui::Button> closeBtn;            // may be absent
    std::vector<SortingOrder> sortingObjects;
    bool batchParticleOrder = false;
    float touchLockTime = 0.5f;           // seconds after activation before the close button works
    OneShotAction OnUIHide;               // code: at the start of the hide
    OneShotAction OnUIHideAfter;          // code: when the hide has finished
    OneShotAction OnUIShowBefore;         // code: when the show starts
    OneShotAction OnUIShowAfter;          // code: when the show has finished
    bool manualAnimator = false;          // the screen's own code drives the animator
    OriginSortingData originSortingData;  // code

    // ---- virtual operations, in slot order ----
    UIBaseType UIType() const override { return uiType; }

  protected:
    // The creation step: wires the close button to Hide. Overrides call the base first.
    void Awake() override;
    // The activation step: the show start.
    void OnEnable() override;

  public:
    virtual void SaveOringSortingData();
    virtual int GetSortingOrderLayer();
    virtual void RecoverySortingData();
    // The screen system's first step of every opening.
    virtual void Show();
    virtual void OnShowBefore();
    virtual void OnShowAfter();
    virtual void TopCurrencySync() {}
    // Run by the screen system after it set the canvas sorting.
    virtual void CustomSortingOrder() {}
    virtual void OnHideBefore() {}
    virtual void OnHideAfter();
    // The close step; target of the close button.
    virtual void Hide();

    // ---- helpers ----
    // The currency bar's icon for the reward; null when the screen has no bar.
    eng::Transform* GetCurrencyImgTr(int rewardtypeidx, int rewardidx) const;
    // Places the sorting objects (and, with batchParticleOrder, every active particle renderer) relative
    // to the screen canvas's current order.
    void ReOderParticleInUIBase();
    // Runs `callback` after `time` seconds of scaled time, on this screen (stops when it is deactivated).
    eng::RoutineHandle WaitCallback(float time, std::function<void()> callback);

    // From the start of Hide until OnHideAfter.
    bool IsHiding() const { return hiding_; }
    eng::ui::Canvas* GetCanvas() const;

    void Serialize(eng::Fields& fields) override;

  protected:
    void SetCloseButtonOn(bool on);

  private:
    // The screen's own input (buttons, toggles) on or off, through a canvas group on its root.
    void SetInputBlocked(bool blocked);
    void StopTouchLockTimer();

    eng::RoutineHandle touchLockTimer_;
    bool hiding_ = false;
    std::vector<eng::gfx::ParticleSystem*> particleScratch_;  // reused by ReOderParticleInUIBase
};

}  // namespace Quilmar
