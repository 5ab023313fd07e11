// A steady tween pass allocates nothing: hundreds of tweens of every kind, sequences with callbacks,
// loops turning and tweens finishing inside the counted window. Counted through the AddressSanitizer
// allocator hooks, so the test only runs in sanitizer builds (the dev preset); elsewhere it is skipped.
#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"

namespace eng::tween::testing_tween {
namespace {

using TweenSteadyAllocation = TweenFixture;

TEST_F(TweenSteadyAllocation, FramePassesAllocateNothing) {
    if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";

    std::vector<float> values(40, 0.f);
    long callbacks = 0;
    for (int i = 0; i < 40; ++i) {
        Ref<SceneObject> o = SceneObject::Create("Tweened");
        Ref<FakeFadeable> image = o->AddComponent<FakeFadeable>();
        const size_t k = static_cast<size_t>(i);
        Move(*o, {5, 5, 0}, 0.5f + 0.1f * static_cast<float>(i % 7)).SetLoops(-1, LoopType::Yoyo);
        Jump(*o, {1, 2, 0}, 1.f, 2, 0.7f).SetLoops(-1).SetEase(Ease::OutBounce);
        Fade(*o, *image, 0.f, 0.4f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&callbacks] { ++callbacks; });
        To(
            *o, [&values, k] { return values[k]; }, [&values, k](float v) { values[k] = v; }, 3.f, 1.f)
            .SetLoops(-1);
        LocalRotate(*o, 360.f, 2.f).SetUpdate(true).SetLoops(-1);
        MoveX(*o, 3.f, 1.f + static_cast<float>(i) * 0.05f).OnComplete([&callbacks] { ++callbacks; });
        NewSequence(*o)
            .Append(Scale(*o, 2.f, 0.3f))
            .Join(LocalMoveY(*o, 1.f, 0.2f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .AppendInterval(0.1f)
            .InsertCallback(0.15f, [&callbacks] { ++callbacks; })
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
    TweenManager& manager = TweenManager::Get();
    for (int i = 0; i < 10; ++i) manager.OnAfterUpdate(1.f / 60.f, 1.f / 60.f);  // settle the active list

    testing_support::AllocationCounter::Start();
    for (int i = 0; i < 300; ++i)
        manager.OnAfterUpdate(1.f / 60.f, 1.f / 60.f);  // 5 s: the MoveX ones finish
    const long allocations = testing_support::AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(callbacks, 1000);
    EXPECT_EQ(ActiveCount(), 40u * 5u + 40u * 3u);  // the finite MoveX tweens are gone
}

}  // namespace
}  // namespace eng::tween::testing_tween
