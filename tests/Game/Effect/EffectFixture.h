#pragma once
// The effect system over the repository's assets with the roots the game root hands it: a host object
// (the game root's own object), a page root and a world canvas, on the virtual clock with a two-frame
// asset latency, so that a load is always seen pending for a frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Effect/EffectSystem.h"
#include "Game/Effect/MoneyEffect.h"
#include "Game/Effect/TextEffectMax.h"
#include "Game/Effect/TextEffectMoney.h"
#include "Game/RegisterGameComponents.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"

namespace effect_test {

struct Host : eng::Component {};

class EffectFixture : public testing::Test {
  protected:
    EffectFixture() : h(testing_support::Harness::Options{2, 1.0 / 60.0, true}) {
        RegisterGameComponents();
        host = eng::SceneObject::Create("Host")->AddComponent<Host>();
        pageRoot = eng::SceneObject::Create("PageRoot");
        eng::SceneObject* canvasObject = eng::SceneObject::Create("WorldCanvas");
        canvasObject->GetTransform().SetLocalScale({0.01f, 0.01f, 1.f});
        worldCanvas = canvasObject->AddComponent<eng::ui::Canvas>();
        ui.SetMainUI(&pageRoot->GetTransform());
        ui.SetWorldCanvas(worldCanvas);
        effects = std::make_unique<EffectSystem>(ui, *host);
    }

    // Plays T at `at` and collects what the on-load action receives.
    template <class T>
    void Play(eng::Vec3 at, std::vector<T*>& received) {
        effects->MultiPlay<T>(at, [&received](T* e) { received.push_back(e); });
    }
    // Plays T and runs frames until it has arrived; null when it never did.
    template <class T>
    T* PlayLoaded(eng::Vec3 at = {}) {
        std::vector<T*> received;
        Play<T>(at, received);
        h.RunUntil([&] { return !received.empty(); }, 30);
        return received.empty() ? nullptr : received.front();
    }
    static bool Active(const eng::Component* c) { return c->GetSceneObject().ActiveSelf(); }

    testing_support::Harness h;
    Quilmar::UISystem ui;
    Host* host = nullptr;
    eng::SceneObject* pageRoot = nullptr;
    eng::ui::Canvas* worldCanvas = nullptr;
    std::unique_ptr<EffectSystem> effects;
};

}  // namespace effect_test
