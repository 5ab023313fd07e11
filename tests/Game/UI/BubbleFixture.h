#pragma once
// The real game booted to its stage, for the world bubbles: loads a bubble through the screen system as
// the stage world does and runs the virtual clock until it has arrived.
#include <gtest/gtest.h>

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/ShellTestKit.h"
#include "Quilmar/UI/UISystem.h"
#include "engine/ui/Canvas.h"

namespace bubble_test {

class BubbleTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.BootToStage()) << "the stage never arrived"; }

    Quilmar::UISystem& UI() const { return game.Root()->UISystem(); }

    template <class T>
    T* Load() {
        T* loaded = nullptr;
        UI().LoadFloatingUI<T>([&](T* element) { loaded = element; });
        EXPECT_TRUE(game.H().RunUntil([&] { return loaded != nullptr; }, 60)) << "the bubble never arrived";
        return loaded;
    }
    // Elements under T's holder (0 before the first).
    template <class T>
    size_t HeldCount() const {
        eng::SceneObject* holder = UI().GetFloatingUIHolder<T>();
        return holder ? holder->Children().size() : 0;
    }
    eng::SceneObject* MakeTarget(const char* name, eng::Vec3 at) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        object->GetTransform().SetPosition(at);
        return object;
    }

    shell_test::Game game;
};

}  // namespace bubble_test
