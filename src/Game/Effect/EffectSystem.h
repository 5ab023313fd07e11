#pragma once
// EffectSystem: the short-lived world effects (coins, money texts, the "MAX" label), pooled per effect
// class and owned by the game root. The first play of a class loads its template (the address in the
// class's EffectPath attribute); returned instances wait in their class's idle list, oldest first, and
// are reused before anything new is loaded. Instances live under persistent roots and survive stage
// changes; the pools are never emptied while the game runs.
//
// A plain object: frame-loop thread only. It may be destroyed while loads are pending (their instances
// are then destroyed on arrival) and before its effects (they then stop returning themselves).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include "Game/Effect/Effect.h"
#include "Game/Effect/EffectPathAttribute.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Vec.h"

namespace Quilmar {
class UISystem;
}
namespace eng {
class SceneObject;
}

class EffectSystem {
  public:
    // ui: where the page root and the world canvas are found at each load. host: the game root, whose own
    // object parents the effects that are neither in the UI nor on the world canvas; it owns this
    // system, so both outlive it.
    EffectSystem(Quilmar::UISystem& ui, eng::Component& host);
    ~EffectSystem();
    EffectSystem(const EffectSystem&) = delete;
    EffectSystem& operator=(const EffectSystem&) = delete;

    // Plays one effect of class T at `worldPos`: the oldest idle one at once, otherwise a new instance
    // once its template has loaded (each such call loads its own). OnLoad receives it once it is playing;
    // OnFailed runs instead when none can be handed out (the template did not load or lacks the class,
    // or this system went away while it loaded).
    // OnLoad is any callable taking a T*: kept as it is inside the one std::function the load holds, so
    // that a small capture (a Ref, a ticket) costs no allocation per play.
    template <class T, class OnLoadFn = std::function<void(T*)>>
    void MultiPlay(eng::Vec3 worldPos, OnLoadFn OnLoad = {}, eng::SceneObject* followTrans = nullptr,
                   std::function<void()> OnFailed = {});

    // Deactivates the effect and appends it to the idle list of its actual class. An absent target, or one
    // that is already idle, is ignored.
    void ReturnMultiEffect(Effect* target);

    // The idle instances of class T, oldest first (for tools and tests).
    template <class T>
    std::size_t IdleCount() const;
    template <class T>
    Effect* IdleAt(std::size_t index) const;

  private:
    struct EffectClass {
        std::type_index type;
        std::string name;
        std::string path;
        bool ui = false;
        bool worldUI = false;
        Effect* (*find)(eng::SceneObject&) = nullptr;  // the class's component on a template root
    };
    using IdleList = eng::RingQueue<eng::Ref<Effect>>;

    template <class T>
    static const EffectClass& ClassOf();

    void Play(const EffectClass& cls, eng::Vec3 worldPos, eng::SceneObject* followTrans,
              std::function<void(Effect*)> onLoad, std::function<void()> onFailed);
    void Load(const EffectClass& cls, eng::Vec3 worldPos, eng::Ref<eng::SceneObject> followTrans,
              std::function<void(Effect*)> onLoad, std::function<void()> onFailed);
    void OnLoaded(const EffectClass& cls, eng::SceneObject* instance, eng::Vec3 worldPos,
                  const eng::Ref<eng::SceneObject>& followTrans, const std::function<void(Effect*)>& onLoad,
                  const std::function<void()>& onFailed);
    eng::SceneObject* ParentOf(const EffectClass& cls) const;
    const IdleList* ListOf(std::type_index type) const;

    Quilmar::UISystem& ui_;
    eng::Component& host_;
    std::unordered_map<std::type_index, IdleList> MultiEffectDic;
    // Load completions and effects hold a weak copy: they do nothing once this system is gone.
    std::shared_ptr<EffectSystem*> self_;
};

// ---- template bodies ----

template <class T>
const EffectSystem::EffectClass& EffectSystem::ClassOf() {
    static_assert(std::is_base_of_v<Effect, T>, "effects derive from Effect");
    static_assert(HasEffectPathAttribute<T>, "an effect class needs its EffectPath attribute");
    static const EffectClass cls{typeid(T),
                                 Quilmar::ClassNameOf<T>(),
                                 std::string(T::EffectPath.Path()),
                                 T::EffectPath.InUI(),
                                 T::EffectPath.InWorldUI(),
                                 [](eng::SceneObject& o) -> Effect* { return o.GetComponent<T>(); }};
    return cls;
}

template <class T, class OnLoadFn>
void EffectSystem::MultiPlay(eng::Vec3 worldPos, OnLoadFn OnLoad, eng::SceneObject* followTrans,
                             std::function<void()> OnFailed) {
    std::function<void(Effect*)> onLoad;
    bool given = true;
    if constexpr (std::is_constructible_v<bool, const OnLoadFn&>) given = static_cast<bool>(OnLoad);
    if (given) onLoad = [OnLoad = std::move(OnLoad)](Effect* e) { OnLoad(static_cast<T*>(e)); };
    Play(ClassOf<T>(), worldPos, followTrans, std::move(onLoad), std::move(OnFailed));
}

template <class T>
std::size_t EffectSystem::IdleCount() const {
    const IdleList* list = ListOf(typeid(T));
    return list ? list->size() : 0;
}

template <class T>
Effect* EffectSystem::IdleAt(std::size_t index) const {
    const IdleList* list = ListOf(typeid(T));
    return list && index < list->size() ? (*list)[index].Get() : nullptr;
}
