#pragma once
// Registration-ordered list of live components of one class (cameras, sprite renderers, particle
// systems), held by Ref so that nothing dangles. Components add themselves in OnEnable and leave in
// OnDisable. Internal to gfx.
#include <algorithm>
#include <vector>
#include "engine/core/Ref.h"

namespace eng::gfx {

template <class T>
class ComponentList {
  public:
    void Add(T* component) {
        if (std::find(items_.begin(), items_.end(), component) == items_.end())
            items_.push_back(Ref<T>(component));
    }
    void Remove(T* component) {
        auto it = std::find(items_.begin(), items_.end(), component);
        if (it != items_.end()) items_.erase(it);
    }
    // Calls f(T&) for every live entry, in registration order; entries freed meanwhile are dropped.
    template <class F>
    void ForEach(F&& f) {
        bool stale = false;
        for (const Ref<T>& ref : items_) {
            if (T* t = ref.Get())
                f(*t);
            else
                stale = true;
        }
        if (stale) std::erase_if(items_, [](const Ref<T>& r) { return r.IsNull(); });
    }
    size_t Size() const { return items_.size(); }

  private:
    std::vector<Ref<T>> items_;
};

}  // namespace eng::gfx
