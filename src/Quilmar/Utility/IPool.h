#pragma once
// A pool of scene-object instances carrying a component of class T.
#include <functional>

template <class T>
class IPool {
  public:
    virtual ~IPool() = default;
    // Hands out one instance, active, through `onLoad` (at once, or once more instances have loaded).
    virtual void Get(std::function<void(T*)> onLoad) = 0;
    // Takes an instance back, inactive.
    virtual void Return(T* instance) = 0;
};
