#pragma once
// A node of the scene: name, active flag, layer, tag, transform, components and owned children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

class SceneObject final : public Object {
  public:
    // Creates an active object; without a parent it belongs to the active scene.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // As Create, but the caller finishes building (components, children) before the object wakes:
    // call Activate() once the tree is complete. Used by template instantiation.
    static SceneObject* CreateDormant(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // OnEnable/OnDisable of this object and every descendant whose ActiveInHierarchy changes run inside
    // the call; deactivation also stops their routines.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* Root();
    Scene* GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Finds the first component of class T or a subclass.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Deferred to the end of the frame with all descendants; twice is harmless.
    void Destroy();
    static void Destroy(Object* target);

    // Keeps this object's root alive across scene loads.
    void DontDestroyOnLoad();

    // Wakes a dormant tree (see CreateDormant).
    void Activate();

    // Finds an active object by name across loaded scenes (persistent ones included).
    static SceneObject* Find(std::string_view name, bool includeInactive = false);
    static SceneObject* FindWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;

    explicit SceneObject(std::string name);
    static SceneObject* CreateInternal(std::string name, SceneObject* parent, bool dormant);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void SetParentObject(SceneObject* parent, bool worldPositionStays);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    std::unique_ptr<SceneObject> Detach();
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkDestroying();
    void DestroyNow();  // runs disable/destroy callbacks of the tree, then frees it
    void RunDestroyCallbacks();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// ---- templates ----

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng

#include "engine/core/Scene.h"

namespace eng {
template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachRoot([&](SceneObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}
}  // namespace eng

namespace eng {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace eng
