#include "Quilmar/UI/UISystem.h"

#include <algorithm>
#include "Quilmar/Utility/Utility.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace Quilmar {

namespace {

eng::Routine DestroyAfter(float seconds, eng::Ref<eng::SceneObject> object) {
    co_await eng::Seconds(seconds);
    if (eng::SceneObject* o = object.Get()) o->Destroy();
}

eng::SceneObject* ObjectOf(eng::Transform* t) {
    return t ? &t->GetSceneObject() : nullptr;
}
eng::Transform* TransformOf(const eng::Ref<eng::SceneObject>& o) {
    eng::SceneObject* object = o.Get();
    return object ? &object->GetTransform() : nullptr;
}

}  // namespace

UISystem::UISystem() : self_(std::make_shared<UISystem*>(this)) {}
UISystem::~UISystem() = default;

// ---- roots ----

void UISystem::SetMainUI(eng::Transform* pageRoot) {
    uiRoot_ = ObjectOf(pageRoot);
}
void UISystem::SetHudUI(eng::Transform* hudRoot) {
    hudRoot_ = ObjectOf(hudRoot);
}
void UISystem::SetWorldCanvas(eng::ui::Canvas* worldCanvas) {
    worldCanvas_ = worldCanvas;
}
void UISystem::SetRoots(const IUIRootSource& source) {
    SetMainUI(source.MainUIRoot());
    SetHudUI(source.HudUIRoot());
    SetWorldCanvas(source.WorldUICanvas());
}
eng::Transform* UISystem::UIRootT() const {
    return TransformOf(uiRoot_);
}
eng::Transform* UISystem::HUDUIRootT() const {
    return TransformOf(hudRoot_);
}
eng::ui::Canvas* UISystem::WorldCanvas() const {
    return worldCanvas_.Get();
}

void UISystem::RefreshTexts() {
    for (const eng::Ref<eng::Component>& target : RefreshComponentList)
        if (auto* refresh = dynamic_cast<IRefreshText*>(target.Get())) refresh->RefreshText();
}

// ---- screens ----

eng::Transform* UISystem::RootOf(const ScreenClass& cls) const {
    eng::ui::Canvas* world = WorldCanvas();
    return cls.hud ? HUDUIRootT() : cls.world ? (world ? &world->GetTransform() : nullptr) : UIRootT();
}

UIBase* UISystem::FindScreen(std::type_index type) const {
    auto it = cachedUIs.find(type);
    if (it == cachedUIs.end()) return nullptr;
    UIBase* screen = it->second.screen.Get();
    return screen && !screen->IsDestroying() ? screen : nullptr;
}

void UISystem::Open(const ScreenClass& cls, Opening opening) {
    auto it = cachedUIs.find(cls.type);
    if (it != cachedUIs.end()) {
        // The first load is still running: callers that must act on the screen pass their work as the
        // first opening's OnLoad.
        if (it->second.loading) return;
        SetUp(cls, std::move(opening));
        return;
    }
    if (!cls.hasPath) {
        eng::Log::Error("UIBase::OpenUI don't find UIPathAttribute. plz attach them");
        return;
    }
    cachedUIs[cls.type].loading = true;
    std::weak_ptr<UISystem*> weak = self_;
    const ScreenClass* clsPtr = &cls;  // a function-local static of ScreenClassOf<T>: lives with the process
    // Built under its root from the start: a screen's canvas built as a root of the scene would place
    // itself as a full-screen root canvas, and keep that place (an offset of half the screen) once moved
    // under a root that has its own rect.
    eng::Transform* root = RootOf(cls);
    eng::Assets::Instantiate(
        cls.path, root ? &root->GetSceneObject() : nullptr, true,
        [weak, clsPtr, opening = std::move(opening)](eng::SceneObject* instance) mutable {
            if (auto self = weak.lock())
                (*self)->OnTemplateLoaded(*clsPtr, std::move(opening), instance);
            else if (instance)
                instance->Destroy();
        });
}

void UISystem::OnTemplateLoaded(const ScreenClass& cls, Opening opening, eng::SceneObject* instance) {
    if (!instance) {
        // Forget the loading entry, or every later opening of the class would be dropped for good.
        cachedUIs.erase(cls.type);
        eng::Log::Errorf("UIBase::OpenUI failed to load the template of {} at \"{}\"", cls.name, cls.path);
        return;
    }
    eng::Transform* root = RootOf(cls);
    if (root && instance->GetTransform().Parent() != root) instance->GetTransform().SetParent(root, false);
    UIBase* screen = cls.find(*instance);
    if (!screen) {
        // A template without its screen class would otherwise stay on screen with nobody to close it.
        cachedUIs.erase(cls.type);
        instance->Destroy();
        eng::Log::Error("UIBase::OpenUI don't load uiBase type: " + cls.name);
        return;
    }
    CacheEntry& entry = cachedUIs[cls.type];
    entry.loading = false;
    entry.screen = screen;
    instance->SetActive(false);
    SetUp(cls, std::move(opening));
}

void UISystem::SetUp(const ScreenClass& cls, Opening opening) {
    UIBase* screen = FindScreen(cls.type);
    if (!screen) {
        // The cached screen was destroyed (its root went away): load it anew at the next opening.
        cachedUIs.erase(cls.type);
        eng::Log::Error("UIBase::OpenUI don't load uiBase type: " + cls.name);
        return;
    }
    // Opened again during its hide animation: finish that hide now, so the show plays again and the
    // popup stack never holds a screen that is about to deactivate.
    if (screen->IsHiding()) screen->OnHideAfter();

    screen->Show();
    screen->GetSceneObject().SetActive(true);
    eng::Ref<UIBase> screenRef(screen);

    eng::ui::Canvas* canvas = screen->GetCanvas();
    bool customSortingApplied = false;
    switch (screen->UIType()) {
        case UIBaseType::Page:
            if (canvas) {
                canvas->SetSortingLayerName(std::string(STR_SORTINGLAYER_PAGE));
                canvas->SetSortingOrder(START_PAGE_SORTING_NUMBER);
            }
            screen->OnUIHide = opening.onClose;
            break;
        case UIBaseType::Top:
            if (canvas) {
                canvas->SetSortingLayerName(std::string(STR_SORTINGLAYER_TOP));
                canvas->SetSortingOrder(START_TOP_SORTING_NUMBER);
            }
            screen->OnUIHide = opening.onClose;
            break;
        case UIBaseType::Popup:
            SetUpPopup(*screen, cls, opening);
            customSortingApplied = canvas != nullptr;  // renumbering ran it
            break;
        case UIBaseType::Ingame:
            screen->OnUIHide = opening.onClose;
            break;
    }
    // Any of these callbacks may close or destroy the screen: re-check it between them.
    if (!customSortingApplied && screenRef.IsAlive()) screenRef->CustomSortingOrder();
    if (screenRef.IsAlive()) RunLoadWait(cls.type, *screenRef);
    if (opening.onLoad && screenRef.IsAlive()) opening.onLoad(screenRef.Get());
}

void UISystem::SetUpPopup(UIBase& screen, const ScreenClass& cls, Opening opening) {
    if (eng::ui::Canvas* canvas = screen.GetCanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(std::string(STR_SORTINGLAYER_POPUP));
    }
    eng::Ref<UIBase> ref(&screen);
    if (std::find(openPopupList.begin(), openPopupList.end(), ref) == openPopupList.end())
        openPopupList.push_back(ref);
    RenumberPopups();

    std::weak_ptr<UISystem*> weak = self_;
    std::type_index type = cls.type;
    screen.OnUIHide = [weak, ref, type, opening = std::move(opening)] {
        if (auto self = weak.lock()) {
            (*self)->ClosePopup(ref, type, opening);
        } else if (opening.onClose) {
            opening.onClose();
        }
    };
}

void UISystem::ClosePopup(eng::Ref<UIBase> screen, std::type_index type, const Opening& opening) {
    std::erase_if(openPopupList, [&](const eng::Ref<UIBase>& p) { return p == screen || p.IsNull(); });
    RenumberPopups();
    // During its hide animation the closing popup still draws; the popup that moved into its number
    // must stay in front of it, so it steps one order down until its hide ends (which sets 0).
    if (UIBase* s = screen.Get(); s && s->GetSceneObject().ActiveInHierarchy()) {
        if (eng::ui::Canvas* canvas = s->GetCanvas()) {
            canvas->SetSortingOrder(canvas->SortingOrder() - 1);
            s->ReOderParticleInUIBase();
        }
    }
    if (!opening.caching) {
        cachedUIs.erase(type);
        if (UIBase* s = screen.Get()) {
            // Wrap whatever the screen's owner put there: the destroy comes after it.
            std::function<void()> after = s->OnUIHideAfter.Take();
            eng::Ref<eng::SceneObject> object(&s->GetSceneObject());
            s->OnUIHideAfter = [after = std::move(after), object] {
                if (after) after();
                if (eng::Engine* engine = eng::Engine::Instance())
                    engine->StartRoutine(DestroyAfter(UNCACHED_DESTROY_DELAY, object));
            };
        }
    }
    if (opening.onClose) opening.onClose();
}

void UISystem::RenumberPopups() {
    // Each renumbered popup also gets its own fixed order (CustomSortingOrder) and its sub-canvas and
    // particle orders again, or they would stay at the number the popup had before.
    for (size_t i = 0; i < openPopupList.size(); ++i) {
        UIBase* popup = openPopupList[i].Get();
        if (!popup || popup->IsDestroying()) continue;
        eng::ui::Canvas* canvas = popup->GetCanvas();
        if (!canvas) continue;  // still uses up its number
        canvas->SetSortingOrder(START_POPUP_SORTING_NUMBER + POPUP_SORTING_STEP * static_cast<int>(i));
        popup->CustomSortingOrder();
        popup->ReOderParticleInUIBase();
    }
}

void UISystem::ParkLoadWait(std::type_index type, std::function<void(UIBase*)> onLoadWait) {
    loadWaits_[type] = std::move(onLoadWait);
}

void UISystem::RunLoadWait(std::type_index type, UIBase& screen) {
    auto it = loadWaits_.find(type);
    if (it == loadWaits_.end()) return;
    std::function<void(UIBase*)> wait = std::move(it->second);
    loadWaits_.erase(it);
    if (wait) wait(&screen);
}

// ---- world-following elements ----

eng::SceneObject* UISystem::HolderOf(std::type_index type) const {
    auto it = cachedIngameUITrans.find(type);
    if (it == cachedIngameUITrans.end()) return nullptr;
    eng::SceneObject* holder = it->second.Get();
    return holder && !holder->IsDestroying() ? holder : nullptr;
}

eng::SceneObject* UISystem::MakeHolder(const ElementClass& cls) {
    eng::ui::Canvas* world = WorldCanvas();
    eng::SceneObject* holder =
        eng::SceneObject::Create(cls.holderName, world ? &world->GetSceneObject() : nullptr);
    eng::Transform& t = holder->GetTransform();
    t.SetPosition({0.f, 0.f, 0.f});
    t.SetLocalScale({1.f, 1.f, 1.f});
    cachedIngameUITrans[cls.type] = holder;
    return holder;
}

void UISystem::LoadElement(const ElementClass& cls, std::function<void(eng::Component*)> onSuccess,
                           bool caching) {
    if (caching) {
        eng::SceneObject* holder = HolderOf(cls.type);
        if (holder && !holder->Children().empty()) {
            holder->GetTransform().SetAsLastSibling();
            if (eng::Component* first = cls.find(*holder->Children().front())) {
                if (onSuccess) onSuccess(first);
                return;
            }
        }
    }
    if (!cls.hasPath) return;
    std::weak_ptr<UISystem*> weak = self_;
    const ElementClass* clsPtr = &cls;  // a function-local static of ElementClassOf<T>
    eng::Assets::Instantiate(cls.path, nullptr, true,
                             [weak, clsPtr, onSuccess = std::move(onSuccess)](eng::SceneObject* instance) {
                                 auto self = weak.lock();
                                 if (!instance) {
                                     eng::Log::Errorf("UISystem::LoadFloatingUI failed to load \"{}\"",
                                                      clsPtr->path);
                                     return;
                                 }
                                 if (!self) {
                                     instance->Destroy();
                                     return;
                                 }
                                 UISystem& system = **self;
                                 eng::SceneObject* holder = system.HolderOf(clsPtr->type);
                                 if (!holder) holder = system.MakeHolder(*clsPtr);
                                 instance->GetTransform().SetParent(&holder->GetTransform(), false);
                                 eng::Component* element = clsPtr->find(*instance);
                                 if (!element) {
                                     instance->Destroy();
                                     eng::Log::Errorf("UISystem::LoadFloatingUI: \"{}\" has no {}",
                                                      clsPtr->path, clsPtr->holderName);
                                     return;
                                 }
                                 if (onSuccess) onSuccess(element);
                             });
}

void UISystem::SetFloatingUIActiveAll(bool active) {
    for (auto& [type, holder] : cachedIngameUITrans) Utility::SetActiveCheck(holder.Get(), active);
}

}  // namespace Quilmar
