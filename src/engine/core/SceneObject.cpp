/*
 * Builds and maintains the object tree, in which a parent's child list or a scene's root list owns
 * each attached object. Only a root carries a scene pointer; a descendant finds its scene by
 * walking up. Activation, reparenting and destruction all go through RefreshActiveInHierarchy,
 * which caches the effective active state and runs the enable and disable callbacks down the tree.
 * Destroy only marks a subtree and queues it, while DestroyNow deactivates, runs the destroy
 * callbacks, detaches and frees.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
constexpr size_t kReparentedChildrenRoom = 8;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, so a component's destructor still sees its own object.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::CreateInternal(std::string name, SceneObject* parent, bool dormant) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    o->dormant_ = dormant;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        // The flag is set directly, with no refresh: a new object has no components or children to
        // notify.
        o->activeInHierarchy_ = parent->activeInHierarchy_ && !dormant;
    } else {
        Scene& scene = SceneManager::ActiveScene();
        o->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
        o->activeInHierarchy_ = !dormant;
    }
    return o;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return CreateInternal(std::move(name), parent, false);
}

SceneObject* SceneObject::CreateDormant(std::string name, SceneObject* parent) {
    return CreateInternal(std::move(name), parent, true);
}

// Ends dormancy once; a repeated call does nothing. Under an inactive parent it only clears the
// flag, and the components wake when the parent does.
void SceneObject::Activate() {
    if (!dormant_) return;
    dormant_ = false;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// On an inactive object the component is only stored and registered; RefreshActiveInHierarchy
// wakes it later. The returned pointer does not own it.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (Engine* e = Engine::Instance()) e->Register(c);
    if (activeInHierarchy_) {
        c->RunAwake();
        // RunAwake may have deactivated the object or destroyed the component, so both are checked
        // again before enabling.
        if (activeInHierarchy_ && !c->IsDestroying()) c->RunEnable();
    }
    return c;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// The effective state needs an active parent, activeSelf_ set and no dormancy. Children depend on
// this object only through that result, so an unchanged result ends the walk here and leaves the
// whole subtree alone.
void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !dormant_;
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs: a callback that switches the object back makes a nested
    // call that changes this flag, and the loops below test it to give up their outdated pass.
    activeInHierarchy_ = now;
    if (now) {
        // A callback may deactivate the object again: stop waking the rest as soon as it does.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->IsDestroying()) continue;
            c->RunAwake();
            if (activeInHierarchy_) c->RunEnable();
        }
        for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
            children_[i]->RefreshActiveInHierarchy(true);
    } else {
        for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) components_[i]->RunDisable();
        // False when a RunDisable callback reactivated the object; its routines must then keep
        // running.
        if (!activeInHierarchy_) {
            RoutineScheduler::StopHostedByObject(this);
            if (Engine* e = Engine::Instance()) e->NotifyDeactivated(*this);
        }
        for (size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i)
            children_[i]->RefreshActiveInHierarchy(false);
    }
}

// Linear search of the owning list. The object must be in one: a root needs scene_, which Detach
// clears.
size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    size_t from = SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal. Moving A to 2 in A B C D leaves B C D, then
    // gives B C A D; an index of 9 is cut to 3 and appends.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    transform_.Touch();
}

// Hands ownership to the caller, who must put the object into another list and set parent_ or
// scene_, or let it be freed. No callbacks run and the active state is not refreshed.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    size_t i = SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void SceneObject::SetParentObject(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent, which also catches parent == this. A cycle would cut the
    // subtree off from its scene and make loops such as Root endless.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Errorf("SetParent: '{}' cannot become a child of its own descendant", name_);
            return;
        }
    }
    // Read before Detach, which clears parent_ and scene_; GetScene would return null afterwards.
    Vec3 worldPos = transform_.Position();
    float worldRot = transform_.Rotation();
    Vec3 worldScale = transform_.LossyScale();
    Scene* scene = GetScene();
    std::unique_ptr<SceneObject> self = Detach();
    if (parent) {
        parent_ = parent;
        // Holders (hands, racks, stands) take items and give them back all game long: room for a handful
        // from the first one on, so that a holder's list stops growing early instead of doubling from one.
        if (parent->children_.capacity() < kReparentedChildrenRoom)
            parent->children_.reserve(kReparentedChildrenRoom);
        parent->children_.push_back(std::move(self));
    } else {
        // The object stays in the scene its old tree belonged to, so a child taken out of a
        // persistent tree remains persistent.
        Scene* target = scene ? scene : &SceneManager::ActiveScene();
        scene_ = target;
        target->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3
        // locally. On an axis where the parent is 0, the world value is kept to avoid dividing by
        // zero.
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    } else {
        transform_.Touch();
    }
    // Callbacks run only if the move changed the effective state, as when an active object goes
    // under an inactive parent.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Moves the whole tree this object belongs to, not just the object, since only roots are held by a
// scene.
void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = Root();
    Scene& persistent = SceneManager::PersistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<SceneObject> self = root->Detach();
    root->scene_ = &persistent;
    persistent.roots_.push_back(std::move(self));
}

// Flags the whole subtree at once, so Find and FindWithTag pass over it although it still exists.
void SceneObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

void SceneObject::Destroy() {
    if (destroying_) return;
    MarkDestroying();
    if (Engine* e = Engine::Instance()) e->QueueDestroy(this);
}

void SceneObject::Destroy(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<SceneObject*>(target))
        o->Destroy();
    else if (auto* c = dynamic_cast<Component*>(target))
        c->Destroy();
}

// A parent's callbacks run before its children's, the reverse of the order in which the destructor
// frees them. Indexed loops tolerate callbacks that add to the lists.
void SceneObject::RunDestroyCallbacks() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroyCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
}

void SceneObject::DestroyNow() {
    destroying_ = true;
    // Leave the hierarchy's active state first (OnDisable down the tree, routines stopped, exits).
    if (activeInHierarchy_) {
        // Keeps the result false even if a callback calls SetActive(true) during the teardown.
        dormant_ = true;
        RefreshActiveInHierarchy(false);
    }
    // Runs before Detach, so the callbacks still find the parent and scene.
    RunDestroyCallbacks();
    // Leaving the list is what lets the emptying loops in SceneManager end. The reset frees this
    // object, so no member may be touched after it.
    std::unique_ptr<SceneObject> self = (parent_ || scene_) ? Detach() : nullptr;
    self.reset();
}

// Depth-first, parents before children, with the active scene ahead of the persistent one; the
// first match wins. Without includeInactive, an inactive object hides its whole subtree.
SceneObject* SceneObject::Find(std::string_view name, bool includeInactive) {
    SceneObject* found = nullptr;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        // ForEachRoot cannot be stopped early, so once something is found the remaining visits
        // return here.
        if (found || (!includeInactive && !o.activeInHierarchy_)) return;
        if (o.name_ == name && !o.destroying_) {
            found = &o;
            return;
        }
        for (auto& c : o.children_) visit(*c);
    };
    SceneManager::ForEachRoot(visit);
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (found || !o.activeInHierarchy_) return;
        if (o.tag_ == tag && !o.destroying_) {
            found = &o;
            return;
        }
        for (auto& c : o.children_) visit(*c);
    };
    SceneManager::ForEachRoot(visit);
    return found;
}

}  // namespace eng
