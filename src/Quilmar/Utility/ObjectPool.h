#pragma once
// ObjectPool<T>: idle instances of one template whose root carries a T, made ahead of need so that play
// creates no objects until demand exceeds the pre-made count; it grows by 5 whenever a Get finds it
// empty. The pool never destroys an instance: they live under `parent` and go with its scene.
//
// Waiting requests: every Get that finds the pool empty is kept, in order, and served once the latest
// growth's instances have all arrived (then one per further arrival or Return while requests remain).
// Instances are handed out oldest-idle first; Return makes an instance the newest.
#include <functional>
#include <memory>
#include <string>
#include "Quilmar/Utility/ClassName.h"
#include "Quilmar/Utility/IPool.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/core/SceneObject.h"

template <class T>
class ObjectPool : public IPool<T> {
  public:
    static constexpr int kGrowth = 5;

    ObjectPool() : state_(std::make_shared<State>()) {}

    // Stores the template and the parent of every instance, then makes `size` instances.
    void Init(eng::TemplateRef assetRef, eng::SceneObject* parent, int size) {
        state_->assetRef = std::move(assetRef);
        state_->parent = eng::Ref<eng::SceneObject>(parent);
        Create(size);
    }

    // Requests `size` more instances (under the parent, local placement kept). Without a template it
    // creates nothing and logs an error.
    void Create(int size) {
        State& s = *state_;
        if (!s.assetRef.IsSet()) {
            eng::Log::Errorf("ObjectPool<{}>: no template to create instances from",
                             Quilmar::ClassNameOf<T>());
            return;
        }
        s.loadWaitCnt = size;
        std::weak_ptr<State> weak = state_;
        for (int i = 0; i < size; ++i) {
            eng::Assets::Instantiate(s.assetRef, s.parent.Get(), true, [weak](eng::SceneObject* object) {
                if (std::shared_ptr<State> live = weak.lock()) Arrive(*live, object);
            });
        }
    }

    // An idle instance, activated, or null when none is idle (a Get then waits for one). What Get hands
    // over at once, without a request to build.
    T* GetIdle() { return TakeIdle(*state_); }

    void Get(std::function<void(T*)> onLoad) override {
        std::shared_ptr<State> keep = state_;  // a served request may drop the pool
        State& s = *keep;
        if (T* idle = TakeIdle(s)) {
            onLoad(idle);
            return;
        }
        if (!s.assetRef.IsSet()) {
            eng::Log::Errorf(
                "ObjectPool<{}>: Get on an empty pool without a template; the request is dropped",
                Quilmar::ClassNameOf<T>());
            return;
        }
        s.waiting.push_back(std::move(onLoad));
        Create(kGrowth);
    }

    void Return(T* instance) override {
        if (!instance) return;
        std::shared_ptr<State> keep = state_;
        State& s = *keep;
        instance->GetSceneObject().SetActive(false);
        s.idle.push_back(eng::Ref<T>(instance));
        if (!s.waiting.empty()) ServeWaiting(s);  // a returned instance goes to the longest waiting request
    }

    size_t IdleCount() const { return state_->idle.size(); }
    size_t WaitingCount() const { return state_->waiting.size(); }
    int LoadWaitCount() const { return state_->loadWaitCnt; }

  private:
    // Shared with the loader's callbacks, which outlive neither the pool nor run after it is gone.
    struct State {
        eng::TemplateRef assetRef;
        eng::Ref<eng::SceneObject> parent;
        // Ring queues: instances go out and come back all game long, and these lists stop allocating
        // once they have been as long as they get.
        eng::RingQueue<eng::Ref<T>> idle;
        eng::RingQueue<std::function<void(T*)>> waiting;
        int loadWaitCnt = 0;
    };

    static T* TakeIdle(State& s) {
        while (!s.idle.empty()) {
            T* t = s.idle.front().Get();
            s.idle.pop_front();
            if (t && !t->IsDestroying()) {  // an instance destroyed by its scene is gone for good
                t->GetSceneObject().SetActive(true);
                return t;
            }
        }
        return nullptr;
    }

    static void ServeWaiting(State& s) {
        while (!s.waiting.empty()) {
            T* t = TakeIdle(s);
            if (!t) return;
            std::function<void(T*)> request = std::move(s.waiting.front());
            s.waiting.pop_front();
            if (request) request(t);
        }
    }

    static void Arrive(State& s, eng::SceneObject* object) {
        --s.loadWaitCnt;
        if (object) {
            if (T* t = object->GetComponent<T>()) {
                object->SetActive(false);
                s.idle.push_back(eng::Ref<T>(t));
            } else {
                eng::Log::Errorf("ObjectPool<{}>: template '{}' has no {} on its root",
                                 Quilmar::ClassNameOf<T>(), s.assetRef.address, Quilmar::ClassNameOf<T>());
            }
        }
        if (s.loadWaitCnt <= 0) ServeWaiting(s);
    }

    std::shared_ptr<State> state_;
};
