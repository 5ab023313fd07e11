#include "Game/Effect/EffectSystem.h"

#include <algorithm>

#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/ProjectUtility.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

EffectSystem::EffectSystem(Quilmar::UISystem& ui, eng::Component& host)
    : ui_(ui), host_(host), self_(std::make_shared<EffectSystem*>(this)) {}

EffectSystem::~EffectSystem() = default;

void EffectSystem::Play(const EffectClass& cls, eng::Vec3 worldPos, eng::SceneObject* followTrans,
                        std::function<void(Effect*)> onLoad, std::function<void()> onFailed) {
    IdleList& idle = MultiEffectDic[cls.type];
    // An idle instance destroyed by someone else is dropped rather than handed out.
    while (!idle.empty() && !idle.front()) idle.pop_front();
    if (idle.empty()) {
        Load(cls, worldPos, followTrans, std::move(onLoad), std::move(onFailed));
        return;
    }
    Effect* effect = idle.front().Get();
    idle.pop_front();
    effect->Play(worldPos, followTrans);
    ProjectUtility::SetActiveCheck(&effect->GetSceneObject(), true);
    if (onLoad) onLoad(effect);
}

void EffectSystem::Load(const EffectClass& cls, eng::Vec3 worldPos, eng::Ref<eng::SceneObject> followTrans,
                        std::function<void(Effect*)> onLoad, std::function<void()> onFailed) {
    std::weak_ptr<EffectSystem*> weak = self_;
    const EffectClass* clsPtr = &cls;  // a function-local static of ClassOf<T>
    eng::Assets::Instantiate(
        cls.path, ParentOf(cls), true,
        [weak, clsPtr, worldPos, followTrans, onLoad = std::move(onLoad),
         onFailed = std::move(onFailed)](eng::SceneObject* instance) {
            if (!instance) {
                eng::Log::Errorf("EffectSystem::MultiPlay failed to load the template of {} at \"{}\"",
                                 clsPtr->name, clsPtr->path);
                if (onFailed) onFailed();
                return;
            }
            auto self = weak.lock();
            if (!self) {
                instance->Destroy();
                if (onFailed) onFailed();
                return;
            }
            (*self)->OnLoaded(*clsPtr, instance, worldPos, followTrans, onLoad, onFailed);
        });
}

void EffectSystem::OnLoaded(const EffectClass& cls, eng::SceneObject* instance, eng::Vec3 worldPos,
                            const eng::Ref<eng::SceneObject>& followTrans,
                            const std::function<void(Effect*)>& onLoad,
                            const std::function<void()>& onFailed) {
    Effect* effect = cls.find(*instance);
    if (!effect) {
        // Nobody could ever return it; it would stay on screen for good.
        instance->Destroy();
        eng::Log::Errorf("EffectSystem::MultiPlay: \"{}\" has no {}", cls.path, cls.name);
        if (onFailed) onFailed();
        return;
    }
    effect->SetOwner(self_);
    instance->GetTransform().SetRotation(0.f);
    effect->Play(worldPos, followTrans.Get());
    ProjectUtility::SetActiveCheck(instance, true);
    if (onLoad) onLoad(effect);
}

void EffectSystem::ReturnMultiEffect(Effect* target) {
    if (!target || target->IsDestroying()) return;
    ProjectUtility::SetActiveCheck(&target->GetSceneObject(), false);
    IdleList& idle = MultiEffectDic[typeid(*target)];
    // A second return of an idle effect (its timer and its user both returning it) must not list it twice,
    // or two later plays would hand out the same instance.
    if (std::any_of(idle.begin(), idle.end(),
                    [target](const eng::Ref<Effect>& e) { return e.Get() == target; }))
        return;
    idle.emplace_back(target);
}

eng::SceneObject* EffectSystem::ParentOf(const EffectClass& cls) const {
    eng::Transform* root = nullptr;
    if (cls.ui) {
        root = ui_.UIRootT();
    } else if (cls.worldUI) {
        if (eng::ui::Canvas* world = ui_.WorldCanvas()) root = &world->GetTransform();
    } else {
        return &host_.GetSceneObject();
    }
    if (root) return &root->GetSceneObject();
    // Without its root the effect would land in the stage scene and die with it; the game root's object
    // at least keeps it alive.
    eng::Log::Warningf("EffectSystem: no {} root for {}; it goes under the game root",
                       cls.ui ? "page" : "world canvas", cls.name);
    return &host_.GetSceneObject();
}

const EffectSystem::IdleList* EffectSystem::ListOf(std::type_index type) const {
    auto it = MultiEffectDic.find(type);
    return it == MultiEffectDic.end() ? nullptr : &it->second;
}
