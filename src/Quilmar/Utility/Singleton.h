#pragma once
// Quilmar::Singleton<T>: one scene component reachable from everywhere and kept across scene loads
// (the game root is its user). T is the derived class itself:
//     class GameRoot : public Quilmar::Singleton<GameRoot> { ... };
// A derived class that overrides Awake calls Singleton<T>::Awake() first.
#include <string>
#include "Quilmar/Utility/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Quilmar {

template <class T>
class Singleton : public eng::Component {
  public:
    // The single T: the stored one; else the T on the object named after the class (null when that
    // object has none); else a new object of that name with a new T.
    static T* Instance() {
        if (T* live = instance.Get(); live && !live->IsDestroying()) return live;
        instance.Reset();
        const std::string& name = ClassNameOf<T>();
        if (eng::SceneObject* found = eng::SceneObject::Find(name)) {
            instance = eng::Ref<T>(found->GetComponent<T>());
        } else {
            eng::SceneObject* object = eng::SceneObject::Create(name);
            instance = eng::Ref<T>(object->AddComponent<T>());
            object->DontDestroyOnLoad();  // also when the new component's Awake is overridden
        }
        return instance.Get();
    }

    // The stored instance, never creating one; null once it has been destroyed.
    static T* GetInstance() {
        T* live = instance.Get();
        return live && !live->IsDestroying() ? live : nullptr;
    }

    // Destroys the stored component (at the end of the frame) and forgets it at once.
    void Destroy() {
        if (T* live = instance.Get()) live->eng::Component::Destroy();
        instance.Reset();
    }

  protected:
    // The root keeps itself alive across loads; it neither checks for nor replaces another instance.
    void Awake() override { GetSceneObject().DontDestroyOnLoad(); }

    // The derived class may store itself here (the root's own load step does).
    static inline eng::Ref<T> instance;
};

}  // namespace Quilmar
