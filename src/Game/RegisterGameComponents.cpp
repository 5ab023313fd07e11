/*
 * Enters the game's component types into eng::ComponentRegistry under string names, together with
 * the methods that are bound by name. The framework's settings and components go in first, then
 * the ad settings, then the game's own types grouped by area. Each string repeats the C++ name
 * beside it, but the compiler checks only the C++ side, so a misspelt string still builds. The
 * code runs straight through with no conditions and keeps no state of its own; a new component
 * type needs its header included above and a Register line in the group it belongs to.
 */
#include "Game/RegisterGameComponents.h"

#include "Game/Effect/Effect.h"
#include "Game/Effect/GoodEffect.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Effect/TextEffectMax.h"
#include "Game/Effect/TextEffectMoney.h"
#include "Game/Shell/AdManager.h"
#include "Game/Shell/AdSettings.h"
#include "Game/Shell/CameraShakeOnEnable.h"
#include "Game/Shell/CheatWindow.h"
#include "Game/Shell/ClickCallback.h"
#include "Game/Shell/GameRoot.h"
#include "Game/Shell/GameStart.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/Shell/Joystick.h"
#include "Game/Shell/PanAndZoom.h"
#include "Game/Systems/NaviRegister.h"
#include "Game/Tutorial/TutorialEntityClickWait.h"
#include "Game/Tutorial/TutorialEntityConversation.h"
#include "Game/Tutorial/TutorialEntityHoldToMove.h"
#include "Game/Tutorial/TutorialEntityObjActive.h"
#include "Game/Tutorial/TutorialEntityOpenPopup.h"
#include "Game/Tutorial/TutorialEntitySetReward.h"
#include "Game/Tutorial/TutorialEntitySetText.h"
#include "Game/Tutorial/TutorialEntityStopToSell.h"
#include "Game/Tutorial/TutorialEntityWaitTime.h"
#include "Game/Tutorial/TutorialMap.h"
#include "Game/Tutorial/TutorialRegister.h"
#include "Game/UI/Component/AnimationDelay.h"
#include "Game/UI/Component/ButtonPressed.h"
#include "Game/UI/Component/GameNotificationIgnoreRegister.h"
#include "Game/UI/Component/GameNotificationMultiRegister.h"
#include "Game/UI/Component/GameNotificationRegister.h"
#include "Game/UI/Component/ImageColorSetting.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Component/PlaySoundButtonClick.h"
#include "Game/UI/Component/TextColorSetting.h"
#include "Game/UI/Component/ToggleController.h"
#include "Game/UI/Component/TweenSequenceComponent.h"
#include "Game/UI/HUD/BoostTimeComponent.h"
#include "Game/UI/HUD/HUDTotal.h"
#include "Game/UI/HUD/HudNoticeComponents.h"
#include "Game/UI/HUD/HudTop.h"
#include "Game/UI/HUD/NoticeComponent.h"
#include "Game/UI/InGame/ConsumerOrderUI.h"
#include "Game/UI/InGame/TextCount_UI.h"
#include "Game/UI/InGame/UI_AmountBubble.h"
#include "Game/UI/InGame/UI_TrashCanBubble.h"
#include "Game/UI/InGame/UI_TroubleBubble.h"
#include "Game/UI/InGame/VehicleUI.h"
#include "Game/UI/LoadingBasic.h"
#include "Game/UI/Popup/PopupConversation.h"
#include "Game/UI/Popup/PopupDragTuto.h"
#include "Game/UI/Popup/PopupNextStage.h"
#include "Game/UI/Popup/PopupOfflineReward.h"
#include "Game/UI/Popup/PopupOption.h"
#include "Game/UI/Popup/PopupToastmessage.h"
#include "Game/UI/Popup/PopupUpgrade.h"
#include "Game/UI/Popup/PopupVehicle.h"
#include "Game/UI/Popup/UpgradeComponent.h"
#include "Game/UI/Popup/UpgradeFacilityComponent.h"
#include "Game/UI/Popup/UpgradeProductComponentGroup.h"
#include "Game/World/AdVehicleComponent.h"
#include "Game/World/BucketComponent.h"
#include "Game/World/CarryCasher.h"
#include "Game/World/Chaser.h"
#include "Game/World/ColActionComponent.h"
#include "Game/World/Consumer.h"
#include "Game/World/ContentsOpenComponent.h"
#include "Game/World/CookTableComponent.h"
#include "Game/World/CookedComponent.h"
#include "Game/World/CookedMaterialComponent.h"
#include "Game/World/CounterCasher.h"
#include "Game/World/CounterComponent.h"
#include "Game/World/FacilityComponent.h"
#include "Game/World/FishCasher.h"
#include "Game/World/FishComponent.h"
#include "Game/World/FishCushionComponent.h"
#include "Game/World/FishRoomComponent.h"
#include "Game/World/InGameStage.h"
#include "Game/World/OtterBase.h"
#include "Game/World/RackComponent.h"
#include "Game/World/StageNavArea.h"
#include "Game/World/StageNavSurface.h"
#include "Game/World/TrashCanComponent.h"
#include "Quilmar/Scripts/RegisterQuilmarComponents.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SettingsAsset.h"

void RegisterGameComponents() {
    // The framework's two steps run before the game's, settings ahead of components, so everything
    // below is added to a registry that already holds the framework's types.
    Quilmar::RegisterQuilmarSettings();
    Quilmar::RegisterQuilmarComponents();
    // A settings asset, not a component: it goes through RegisterSettings and is keyed by the
    // address its class declares, so a change of address is made in AdSettings and not here.
    eng::RegisterSettings<AdSettings>(AdSettings::kAddress);
    using eng::ComponentRegistry;
    // Shell.
    ComponentRegistry::Register<GameStart>("GameStart");
    // The method is given twice, as a string and as a member pointer. Renaming it in GameRoot
    // stops this line from compiling, but the string would go on building unchanged, so whatever
    // uses the string has to be changed along with it.
    ComponentRegistry::Register<GameRoot>("GameRoot").Method("SetCheatWindow", &GameRoot::SetCheatWindow);
    ComponentRegistry::Register<InGameTycoon>("InGameTycoon");
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<PanAndZoom>("PanAndZoom");
    // Method is called on what Register returns, so it has to stay in the same statement as the
    // type it belongs to.
    ComponentRegistry::Register<ClickCallback>("ClickCallback")
        .Method("TutorialClick", &ClickCallback::TutorialClick);
    ComponentRegistry::Register<CameraShakeOnEnable>("CameraShakeOnEnable");
    ComponentRegistry::Register<AdManager>("AdManager")
        .Method("PauseAdOperations", &AdManager::PauseAdOperations);
    // The seven strings repeat the member names letter for letter, SetEnergeyMoney included. Treat
    // them as keys: a different spelling on one side alone would still compile, but a lookup by
    // the former name would no longer match.
    ComponentRegistry::Register<CheatWindow>("CheatWindow")
        .Method("SetMoney", &CheatWindow::SetMoney)
        .Method("SetEnergeyMoney", &CheatWindow::SetEnergeyMoney)
        .Method("SetCash", &CheatWindow::SetCash)
        .Method("SetTicket", &CheatWindow::SetTicket)
        .Method("SetStartTutorial", &CheatWindow::SetStartTutorial)
        .Method("AddHeroUnit", &CheatWindow::AddHeroUnit)
        .Method("OnClick_Hide", &CheatWindow::OnClick_Hide);
    // World.
    ComponentRegistry::Register<InGameStage>("InGameStage");
    ComponentRegistry::Register<OtterBase>("OtterBase");
    ComponentRegistry::Register<StageNavSurface>("StageNavSurface");
    ComponentRegistry::Register<StageNavArea>("StageNavArea");
    ComponentRegistry::Register<FacilityComponent>("FacilityComponent");
    ComponentRegistry::Register<ContentsOpenComponent>("ContentsOpenComponent");
    ComponentRegistry::Register<FishComponent>("FishComponent");
    // Nothing ties the template argument to the string.
    // Register<CookedComponent>("CookedMaterialComponent") would compile and file the type under
    // the wrong name, so take care with names as close as these.
    ComponentRegistry::Register<CookedComponent>("CookedComponent");
    ComponentRegistry::Register<CookedMaterialComponent>("CookedMaterialComponent");
    ComponentRegistry::Register<CookTableComponent>("CookTableComponent");
    ComponentRegistry::Register<ColActionComponent>("ColActionComponent");
    ComponentRegistry::Register<CarryCasher>("CarryCasher");
    // Fish rooms, racks and the trash can.
    ComponentRegistry::Register<FishRoomComponent>("FishRoomComponent");
    ComponentRegistry::Register<FishCushionComponent>("FishCushionComponent");
    ComponentRegistry::Register<BucketComponent>("BucketComponent");
    // TextCount_UI and LocalizeString live in the UI folders but are registered in this group.
    // Search the whole function before adding a type, since a second line for it would register it
    // twice.
    ComponentRegistry::Register<TextCount_UI>("TextCount_UI");
    ComponentRegistry::Register<LocalizeString>("LocalizeString");
    ComponentRegistry::Register<FishCasher>("FishCasher");
    ComponentRegistry::Register<RackComponent>("RackComponent");
    ComponentRegistry::Register<TrashCanComponent>("TrashCanComponent");

    // Customers and the checkout.
    ComponentRegistry::Register<Chaser>("Chaser");
    ComponentRegistry::Register<Consumer>("Consumer");
    ComponentRegistry::Register<CounterComponent>("CounterComponent");
    ComponentRegistry::Register<CounterCasher>("CounterCasher");

    // The ad vehicle.
    ComponentRegistry::Register<AdVehicleComponent>("AdVehicleComponent");
    ComponentRegistry::Register<VehicleUI>("VehicleUI");
    // This popup's two click methods are bound by name, unlike the stage popups further down,
    // whose buttons are wired in code. Renaming either one therefore also concerns the string.
    ComponentRegistry::Register<PopupVehicle>("PopupVehicle")
        .Method("OnClickCash", &PopupVehicle::OnClickCash)
        .Method("OnClickAd", &PopupVehicle::OnClickAd);

    // Effects.
    ComponentRegistry::Register<Effect>("Effect").Method("OnForceCollect", &Effect::OnForceCollect);
    // These three derive from Effect, but each still needs its own line, because Register takes
    // one concrete type. OnForceCollect is bound on the base entry only; TextEffectMax calls it
    // directly from Update when its target is gone and needs no name for that.
    ComponentRegistry::Register<MoneyEffect>("MoneyEffect");
    ComponentRegistry::Register<TextEffectMax>("TextEffectMax");
    ComponentRegistry::Register<TextEffectMoney>("TextEffectMoney");
    // Derives from eng::Component and not from Effect, so it has no OnForceCollect and releases
    // itself after landing. GoodsGetEffect looks for this type on every instance of its template;
    // when it is not there, it logs an error, releases the instance and does the landing's work
    // without a flight.
    ComponentRegistry::Register<GoodEffect>("GoodEffect");
    // UI.
    ComponentRegistry::Register<Loading>("Loading").Method("LockScreen", &Loading::LockScreen);
    // A separate entry from Loading, with no method bound here; LockScreen is bound on Loading
    // alone. No header named after Loading is included above, so its declaration arrives through
    // another include, and removing one that looks unneeded can break the line before this.
    ComponentRegistry::Register<LoadingBasic>("LoadingBasic");
    // UI components.
    ComponentRegistry::Register<TweenSequenceComponent>("TweenSequenceComponent")
        .Method("Play", &TweenSequenceComponent::Play)
        .Method("Restart", &TweenSequenceComponent::Restart)
        .Method("Pause", &TweenSequenceComponent::Pause)
        .Method("SetId", &TweenSequenceComponent::SetId)
        .Method("InitSequence", &TweenSequenceComponent::InitSequence);
    ComponentRegistry::Register<ImageColorSetting>("ImageColorSetting");
    ComponentRegistry::Register<TextColorSetting>("TextColorSetting");
    ComponentRegistry::Register<PlaySoundButtonClick>("PlaySoundButtonClick");
    ComponentRegistry::Register<AnimationDelay>("AnimationDelay")
        .Method("CallAni_AniDone_Func", &AnimationDelay::CallAni_AniDone_Func);
    // Red dots.
    ComponentRegistry::Register<GameNotificationRegister>("GameNotificationRegister")
        .Method("UpdateActive", &GameNotificationRegister::UpdateActive)
        .Method("RemoveRegist", &GameNotificationRegister::RemoveRegist);
    // UpdateActive is bound for three types in this area: this one, the register before it and
    // GameNotificationIgnoreRegister below. Each binding points to its own class's member, so a
    // change to one does not carry over to the others.
    ComponentRegistry::Register<GameNotificationMultiRegister>("GameNotificationMultiRegister")
        .Method("UpdateActive", &GameNotificationMultiRegister::UpdateActive);
    // Guidance markers.
    ComponentRegistry::Register<NaviRegister>("NaviRegister");
    ComponentRegistry::Register<GameNotificationIgnoreRegister>("GameNotificationIgnoreRegister")
        .Method("Init", &GameNotificationIgnoreRegister::Init)
        .Method("UpdateActive", &GameNotificationIgnoreRegister::UpdateActive);
    // The HUD (its buttons are wired by the components themselves).
    ComponentRegistry::Register<HUDTotal>("HUDTotal");
    ComponentRegistry::Register<HudNoticeComponents>("HudNoticeComponents");
    ComponentRegistry::Register<NoticeComponent>("NoticeComponent");
    ComponentRegistry::Register<BoostTimeComponent>("BoostTimeComponent");
    ComponentRegistry::Register<HudTop>("HudTop");
    // The one type in this group with a method bound by name. The other HUD entries are plain
    // registrations, so a rename inside them does not touch this function unless the class itself
    // is renamed.
    ComponentRegistry::Register<ButtonPressed>("ButtonPressed").Method("OnCancel", &ButtonPressed::OnCancel);
    // The upgrade popup and its rows.
    ComponentRegistry::Register<PopupUpgrade>("PopupUpgrade")
        .Method("OnClickProduct", &PopupUpgrade::OnClickProduct)
        .Method("OnClickFacility", &PopupUpgrade::OnClickFacility);
    // The rows are separate types with no methods bound here; the two click methods of this group
    // belong to PopupUpgrade.
    ComponentRegistry::Register<UpgradeProductComponentGroup>("UpgradeProductComponentGroup");
    ComponentRegistry::Register<UpgradeFacilityComponent>("UpgradeFacilityComponent");
    ComponentRegistry::Register<UpgradeComponent>("UpgradeComponent");
    // World bubbles.
    ComponentRegistry::Register<ConsumerOrderUI>("ConsumerOrderUI");
    // The naming style varies within this group, ConsumerOrderUI beside UI_AmountBubble, and the
    // string follows the class each time, underscore included.
    ComponentRegistry::Register<UI_AmountBubble>("UI_AmountBubble");
    ComponentRegistry::Register<UI_TrashCanBubble>("UI_TrashCanBubble");
    ComponentRegistry::Register<UI_TroubleBubble>("UI_TroubleBubble");
    // Popups of the stage's progress (their buttons are wired in code, when they are created).
    ComponentRegistry::Register<PopupNextStage>("PopupNextStage");
    // A new button on these popups is wired in the popup's own code and needs no Method line here.
    ComponentRegistry::Register<PopupOfflineReward>("PopupOfflineReward");
    // Small popups.
    ComponentRegistry::Register<ToggleController>("ToggleController");
    ComponentRegistry::Register<PopupOption>("PopupOption");
    // Taking &PopupToastmessage::Hide relies on the name meaning one function. If Hide or
    // ShowPrepareStage gains an overload, the pointer can become ambiguous and would then need a
    // cast to the intended signature.
    ComponentRegistry::Register<PopupToastmessage>("PopupToastmessage")
        .Method("Hide", &PopupToastmessage::Hide)
        .Method("ShowPrepareStage", &PopupToastmessage::ShowPrepareStage);
    ComponentRegistry::Register<PopupConversation>("PopupConversation");
    ComponentRegistry::Register<PopupDragTuto>("PopupDragTuto");
    // Tutorials: the map's runner (its skip button calls OnClickSkip), the registers and the nine steps.
    ComponentRegistry::Register<TutorialMap>("TutorialMap").Method("OnClickSkip", &TutorialMap::OnClickSkip);
    ComponentRegistry::Register<TutorialRegister>("TutorialRegister");
    // Each step type is registered by itself; the lines for TutorialMap and TutorialRegister do
    // not cover the steps. A tenth step needs its own include and its own line here, and the count
    // in the comment above changes with it.
    ComponentRegistry::Register<TutorialEntityClickWait>("TutorialEntityClickWait");
    ComponentRegistry::Register<TutorialEntityConversation>("TutorialEntityConversation");
    ComponentRegistry::Register<TutorialEntityHoldToMove>("TutorialEntityHoldToMove");
    ComponentRegistry::Register<TutorialEntityObjActive>("TutorialEntityObjActive");
    ComponentRegistry::Register<TutorialEntityOpenPopup>("TutorialEntityOpenPopup");
    ComponentRegistry::Register<TutorialEntitySetReward>("TutorialEntitySetReward");
    ComponentRegistry::Register<TutorialEntitySetText>("TutorialEntitySetText");
    ComponentRegistry::Register<TutorialEntityStopToSell>("TutorialEntityStopToSell");
    ComponentRegistry::Register<TutorialEntityWaitTime>("TutorialEntityWaitTime");
}
