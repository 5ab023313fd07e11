#pragma once
// NaviSystem: the guided first play, owned by the game root. Twelve fixed steps lead a first-time player
// through the first minutes of stage 1: an otter speaks in the conversation popup while the player's
// movement is locked, and a floating arrow points at the next thing to open, stock or use. World
// components and screens pull the guidance forward with NextNavi when the player has done the step's
// action; each trigger type counts once. NaviRegister components lend screen objects (markers) that some
// steps show. What each step does is the table kNaviSteps (NaviStep.h).
//
// Nothing of it is saved except the "Navi_Start" counter, raised when the guidance starts: a guidance
// left unfinished is never shown again. Frame-loop thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ArrowNaviUI;
struct NaviStep;

class NaviSystem {
  public:
    // The guided steps, in the order they are shown.
    enum class NaviType : int32_t {
        Conversation_1 = 0,
        Counter = 1,
        Rack_01 = 2,
        Fish_01 = 3,
        Fishing = 4,
        GoToBucket = 5,
        RackFishAdd = 6,
        CalcCounter = 7,
        WaitCalc = 8,
        UpgradeStart = 9,
        UpgradeBtn = 10,
        CloseUpgradeBtn = 11,
        End = 12,
    };
    static constexpr std::array<eng::EnumName<NaviType>, 13> NaviTypeNames{{
        {"Conversation_1", NaviType::Conversation_1},
        {"Counter", NaviType::Counter},
        {"Rack_01", NaviType::Rack_01},
        {"Fish_01", NaviType::Fish_01},
        {"Fishing", NaviType::Fishing},
        {"GoToBucket", NaviType::GoToBucket},
        {"RackFishAdd", NaviType::RackFishAdd},
        {"CalcCounter", NaviType::CalcCounter},
        {"WaitCalc", NaviType::WaitCalc},
        {"UpgradeStart", NaviType::UpgradeStart},
        {"UpgradeBtn", NaviType::UpgradeBtn},
        {"CloseUpgradeBtn", NaviType::CloseUpgradeBtn},
        {"End", NaviType::End},
    }};

    NaviSystem() = default;
    NaviSystem(const NaviSystem&) = delete;
    NaviSystem& operator=(const NaviSystem&) = delete;

    // The guidance runs.
    bool IsNaviOn = false;
    // A marker of the step some world components and screens wait for.
    NaviType CurNaviOnType = NaviType::End;
    // The steps still to show.
    std::deque<NaviType> NaviQueue;
    // Trigger types already used; a used one does nothing again.
    std::set<NaviType> ClearNaviArrowList;
    // The floating arrow, once loaded; hidden until a step shows it.
    eng::Ref<ArrowNaviUI> NaviUI;

    // Start-up, after the save has been read: loads the arrow and preloads the conversation popup (hidden
    // at once), so that the first step finds it ready.
    void Create();
    // Starts the guidance once per save (the "Navi_Start" counter is 0): queues the twelve steps.
    void FirstStartNavi();
    // Shows the next queued step, if any.
    void StarNexttNavi();
    // Shows one step (End only hides the arrow and markers).
    void NaviOn(NaviType type);
    // The guidance trigger: the player did what leads on to `type`. Nothing while the guidance is off or
    // when `type` has been used; otherwise hides the arrow and markers and shows the next queued step.
    void NextNavi(NaviType type);
    // Hides the arrow and every marker; the argument is not used.
    void NaviOff(NaviType naviontype);

    // ---- markers (NaviRegister) ----
    // The marker of `type`; null when none is registered or its object is gone.
    eng::SceneObject* NaviArrow(NaviType type) const;
    // Registers `marker` under `type` unless a live one is there already; either way it is hidden.
    void RegisterNaviArrow(NaviType type, eng::SceneObject* marker);
    // Forgets `marker` when it is the one registered under `type` (a duplicate leaves the entry alone).
    void UnregisterNaviArrow(NaviType type, const eng::SceneObject* marker);
    const std::map<NaviType, eng::Ref<eng::SceneObject>>& NaviArrowList() const { return naviArrowList; }

  private:
    void HideAll();
    void ShowArrow(const NaviStep& step);
    void ShowMarker(NaviType type);
    void OpenConversation(const NaviStep& step);
    void OnConversationClose(const NaviStep& step);
    static void SetLock(bool lock);

    // Routines of the steps (the arrow's and the popup's load actions, the delayed line).
    void OnNaviUILoaded(ArrowNaviUI* arrow);
    void HidePreloadedConversation();
    static void OpenDelayedConversation(NaviType type);
    void UnlockMoveOnClose();
    void OnFirstConversationClose();
    void OnUpgradeStartConversationClose();
    void OnLastConversationClose();

    std::map<NaviType, eng::Ref<eng::SceneObject>> naviArrowList;
    // The popup's preload (Create) is running: an opening now would be dropped by the screen system, so
    // the line waits here and opens once the preload has arrived.
    bool conversationPreloading = false;
    std::function<void()> conversationAfterPreload;
};
