#pragma once
// Quilmar::UISystem: the screen manager owned by the game root. It loads each screen class's template
// once (the address in the class's UIPath attribute), caches the screen by class, puts it on its sorting
// layer and order, keeps the stack of open popups, wires each opening's load and close callbacks, and
// creates world-following elements under one holder object per element class on the world canvas.
//
// The game hands over its three roots once at start (SetMainUI, SetHudUI, SetWorldCanvas); the framework
// knows nothing else of the game. A plain object: frame-loop thread only; it may be destroyed while loads
// are pending (their completions then do nothing).
//
// Sections: constants · roots · screens · popup stack · world-following elements · internals
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "Quilmar/UI/Base/UIBase.h"
#include "Quilmar/UI/Base/UIPathAttribute.h"
#include "Quilmar/UI/FullClassName.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng::ui {
class Canvas;
}

namespace Quilmar {

// Something whose texts the options popup refreshes after a language change.
class IRefreshText {
  public:
    virtual ~IRefreshText() = default;
    virtual void RefreshText() = 0;
};

// What the game root hands the screen system at start: its page root, HUD root and world canvas.
class IUIRootSource {
  public:
    virtual ~IUIRootSource() = default;
    virtual eng::Transform* MainUIRoot() const = 0;
    virtual eng::Transform* HudUIRoot() const = 0;
    virtual eng::ui::Canvas* WorldUICanvas() const = 0;
};

class UISystem {
  public:
    // ---- constants ----
    static constexpr std::string_view STR_SORTINGLAYER_PAGE = "Page";
    static constexpr std::string_view STR_SORTINGLAYER_POPUP = "Popup";
    static constexpr std::string_view STR_SORTINGLAYER_TOP = "Top";
    static constexpr int START_PAGE_SORTING_NUMBER = 100;
    static constexpr int START_POPUP_SORTING_NUMBER = 10000;
    static constexpr int START_TOP_SORTING_NUMBER = 20000;
    static constexpr int POPUP_SORTING_STEP = 100;  // each further popup in the stack
    // Seconds after its hide before a screen opened without caching is destroyed.
    static constexpr float UNCACHED_DESTROY_DELAY = 3.f;

    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // ---- roots (the game root calls these once at start, before anything opens) ----
    void SetMainUI(eng::Transform* pageRoot);
    void SetHudUI(eng::Transform* hudRoot);
    void SetWorldCanvas(eng::ui::Canvas* worldCanvas);
    // The three setters at once, read from the game's source (not kept).
    void SetRoots(const IUIRootSource& source);
    eng::Transform* UIRootT() const;
    eng::Transform* HUDUIRootT() const;
    eng::ui::Canvas* WorldCanvas() const;
    // The input-lock overlay, kept here for the screens; the screen system does not use it.
    eng::Ref<eng::SceneObject> LockScreen;
    // Extra targets refreshed after a language change (components implementing IRefreshText).
    std::vector<eng::Ref<eng::Component>> RefreshComponentList;
    void RefreshTexts();

    // ---- screens ----
    // Opens screen class T: loads its template on the first opening (OnLoad then runs once it is shown on
    // its layer), otherwise shows the cached screen within the call. OnClose runs once, at the start of
    // this opening's close. An opening made while T's first load runs is dropped, callbacks included.
    // targetEventStage selects nothing (no screen has an event address); callers pass -1.
    template <class T>
    void OpenUI(std::function<void(T*)> OnLoad = {}, std::function<void()> OnClose = {}, bool caching = true,
                int targetEventStage = -1);
    // The cached screen of T, or null while absent or loading. With `onLoadWait` and no screen yet, parks
    // it to run once at the next set-up of a T (one parked request per class; a later one replaces it).
    template <class T>
    T* GetUI(std::function<void(T*)> onLoadWait = {});
    // Hides T's screen when there is one (as its close button would).
    template <class T>
    void CloseUI();
    // The template address of T, or "" when T has no UIPath attribute.
    template <class T>
    static std::string GetUIPath();

    // ---- popup stack ----
    const std::vector<eng::Ref<UIBase>>& OpenPopupList() const { return openPopupList; }

    // ---- world-following elements ----
    // Creates one element of class T under T's holder on the world canvas and hands it to `onSuccess`.
    // With `caching`, an existing element is handed over instead (callers pass false).
    template <class T>
    void LoadFloatingUI(std::function<void(T*)> onSuccess, bool caching = false);
    // Shows or hides every element holder.
    void SetFloatingUIActiveAll(bool active);
    // T's holder object, or null before its first element.
    template <class T>
    eng::SceneObject* GetFloatingUIHolder() const;

  private:
    // ---- internals ----
    struct ScreenClass {
        std::type_index type;
        std::string name;  // without namespace, for messages
        bool hasPath = false;
        std::string path;
        bool hud = false;
        bool world = false;
        UIBase* (*find)(eng::SceneObject&) = nullptr;  // the class's component on a template root
    };
    struct Opening {
        std::function<void(UIBase*)> onLoad;
        std::function<void()> onClose;
        bool caching = true;
    };
    struct CacheEntry {
        eng::Ref<UIBase> screen;  // null while loading
        bool loading = false;
    };
    struct ElementClass {
        std::type_index type;
        std::string holderName;
        bool hasPath = false;
        std::string path;
        eng::Component* (*find)(eng::SceneObject&) = nullptr;
    };

    template <class T>
    static const ScreenClass& ScreenClassOf();
    template <class T>
    static const ElementClass& ElementClassOf();

    void Open(const ScreenClass& cls, Opening opening);
    void OnTemplateLoaded(const ScreenClass& cls, Opening opening, eng::SceneObject* instance);
    void SetUp(const ScreenClass& cls, Opening opening);
    void SetUpPopup(UIBase& screen, const ScreenClass& cls, Opening opening);
    void ClosePopup(eng::Ref<UIBase> screen, std::type_index type, const Opening& opening);
    void RenumberPopups();
    UIBase* FindScreen(std::type_index type) const;
    // Where the class's screens live: the HUD root, the world canvas or the page root (null when unset).
    eng::Transform* RootOf(const ScreenClass& cls) const;
    void ParkLoadWait(std::type_index type, std::function<void(UIBase*)> onLoadWait);
    void RunLoadWait(std::type_index type, UIBase& screen);
    void LoadElement(const ElementClass& cls, std::function<void(eng::Component*)> onSuccess, bool caching);
    eng::SceneObject* HolderOf(std::type_index type) const;
    eng::SceneObject* MakeHolder(const ElementClass& cls);

    eng::Ref<eng::SceneObject> uiRoot_;
    eng::Ref<eng::SceneObject> hudRoot_;
    eng::Ref<eng::ui::Canvas> worldCanvas_;
    std::unordered_map<std::type_index, CacheEntry> cachedUIs;
    std::unordered_map<std::type_index, eng::Ref<eng::SceneObject>> cachedIngameUITrans;
    std::vector<eng::Ref<UIBase>> openPopupList;
    std::unordered_map<std::type_index, std::function<void(UIBase*)>> loadWaits_;
    // Completions of the asset loader and of screens' close steps hold a weak copy: they do nothing
    // once this system is gone.
    std::shared_ptr<UISystem*> self_;
};

// ---- template bodies ----

template <class T>
const UISystem::ScreenClass& UISystem::ScreenClassOf() {
    static_assert(std::is_base_of_v<UIBase, T>, "screens derive from Quilmar::UIBase");
    static const ScreenClass cls = [] {
        ScreenClass c{typeid(T), ClassNameOf<T>()};
        if constexpr (HasUIPathAttribute<T>) {
            c.hasPath = true;
            c.path = std::string(T::UIPath.Path());
            c.hud = T::UIPath.Hud();
            c.world = T::UIPath.World();
        }
        c.find = [](eng::SceneObject& o) -> UIBase* { return o.GetComponent<T>(); };
        return c;
    }();
    return cls;
}

template <class T>
const UISystem::ElementClass& UISystem::ElementClassOf() {
    static_assert(std::is_base_of_v<eng::Component, T>, "world-following elements are components");
    static const ElementClass cls = [] {
        ElementClass c{typeid(T), FullClassNameOf<T>()};
        if constexpr (HasUIPathAttribute<T>) {
            c.hasPath = true;
            c.path = std::string(T::UIPath.Path());
        }
        c.find = [](eng::SceneObject& o) -> eng::Component* { return o.GetComponent<T>(); };
        return c;
    }();
    return cls;
}

template <class T>
void UISystem::OpenUI(std::function<void(T*)> OnLoad, std::function<void()> OnClose, bool caching,
                      int /*targetEventStage*/) {
    Opening opening;
    if (OnLoad) opening.onLoad = [OnLoad = std::move(OnLoad)](UIBase* s) { OnLoad(static_cast<T*>(s)); };
    opening.onClose = std::move(OnClose);
    opening.caching = caching;
    Open(ScreenClassOf<T>(), std::move(opening));
}

template <class T>
T* UISystem::GetUI(std::function<void(T*)> onLoadWait) {
    const ScreenClass& cls = ScreenClassOf<T>();
    if (UIBase* screen = FindScreen(cls.type)) return static_cast<T*>(screen);
    if (onLoadWait)
        ParkLoadWait(cls.type,
                     [onLoadWait = std::move(onLoadWait)](UIBase* s) { onLoadWait(static_cast<T*>(s)); });
    return nullptr;
}

template <class T>
void UISystem::CloseUI() {
    if (T* screen = GetUI<T>()) screen->Hide();
}

template <class T>
std::string UISystem::GetUIPath() {
    if constexpr (HasUIPathAttribute<T>)
        return std::string(T::UIPath.Path());
    else
        return std::string();
}

template <class T>
void UISystem::LoadFloatingUI(std::function<void(T*)> onSuccess, bool caching) {
    LoadElement(
        ElementClassOf<T>(),
        [onSuccess = std::move(onSuccess)](eng::Component* c) {
            if (onSuccess) onSuccess(static_cast<T*>(c));
        },
        caching);
}

template <class T>
eng::SceneObject* UISystem::GetFloatingUIHolder() const {
    return HolderOf(typeid(T));
}

}  // namespace Quilmar
