// A steady UI frame allocates nothing: layout (groups, fitters, scroll views), raycasts, pointer routing
// and canvas submission over a couple of hundred elements. Counted through the AddressSanitizer allocator
// hooks, so the test only runs in sanitizer builds (the dev preset); elsewhere it is skipped.
#include <gtest/gtest.h>

#include "../gfx/GfxTestSupport.h"
#include "UITestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace ui_test {
namespace {

class UISteadyAllocation : public UIFixture {};

TEST_F(UISteadyAllocation, FramesAllocateNothing) {
    if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";
    gfx_test::Offscreen out(108, 192);
    ASSERT_TRUE(out.opened);

    for (int c = 0; c < 2; ++c) {
        SceneObject* canvas = MakeCanvas("Canvas" + std::to_string(c), "Page", c);
        SceneObject* view = MakeImage("View", canvas, {540, 960}, {800, 1200});
        view->AddComponent<ui::RectMask>();
        auto* scroll = view->AddComponent<ui::ScrollRect>();
        SceneObject* content = MakeRect("Content", view, {400, 600}, {800, 10});
        content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 8;
        content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
        scroll->SetContent(content->GetComponent<ui::RectTransform>());
        for (int i = 0; i < 40; ++i) {
            SceneObject* row = MakeImage("Row", content, {0, 0}, {800, 90});
            row->AddComponent<ui::Button>();
            if (i % 3 == 0) row->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
            auto* bar = MakeImage("Bar", row, {400, 20}, {700, 20})->GetComponent<ui::Image>();
            bar->SetType(ui::ImageType::Filled);
            bar->SetFillMethod(i % 2 ? ui::FillMethod::Radial360 : ui::FillMethod::Horizontal);
            bar->SetFillAmount(float(i % 10) / 10.f);
            if (i == 5) row->SetActive(false);
        }
    }
    ui::EventSystem& events = Events();
    // The renderer's own frame (sorting, drawing) is not the UI's to count: it runs outside the window.
    long allocations = 0;
    auto frame = [&](int i, bool count) {
        if (count) testing_support::AllocationCounter::Start();
        // A finger dragging the top canvas's list up and down, then lifting, each few frames.
        const float y = 900.f + 100.f * float(i % 8);
        if (i % 8 == 0)
            events.ProcessPointer({0, ui::PointerPhase::Down, {540, y}});
        else if (i % 8 == 7)
            events.ProcessPointer({0, ui::PointerPhase::Up, {540, y}});
        else
            events.ProcessPointer({0, ui::PointerPhase::Move, {540, y}});
        events.OnUIEvents();
        events.SubmitDraws(out.renderer);
        if (count) allocations += testing_support::AllocationCounter::Stop();
        out.renderer.OnRender();
    };
    for (int i = 0; i < 16; ++i) frame(i, false);  // buffers grow to the frame's size

    for (int i = 0; i < 32; ++i) frame(i, true);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace ui_test
