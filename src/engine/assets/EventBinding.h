#pragma once
// Event wiring from a template: a field holding an ordered list of (target component, method, argument).
// JSON: [{"target": "Bottom/Panel", "method": "Open"},
//        {"target": ".", "component": "Counter", "method": "Add", "argument": 5}]
// "target" is a path from the template root ("." = the root). Without "component", the first component
// on the target whose registered class (or registered base) has the method is used. "argument" is a
// bool, integer, number or string and must fit the method (an integer fits a float method).
#include <string_view>
#include <vector>
#include "engine/assets/ComponentMethod.h"
#include "engine/core/Ref.h"

namespace eng {

class Component;
class PendingReferences;

class EventBinding {
  public:
    // Calls every bound method, in order, on the targets that are still alive (destroyed or
    // destroy-pending ones are skipped; inactive ones are called).
    void Invoke() const;

    // Whether some entry calls `method` on `target` (tools that check wiring).
    bool Calls(const Component& target, std::string_view method) const;

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

  private:
    friend class PendingReferences;
    struct Entry {
        Ref<Component> target;
        const ComponentMethod* method = nullptr;  // owned by the registry for the process
        MethodArgument argument;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
