// A display slider stretches its fill rect over the value's share of its parent.
#include <gtest/gtest.h>

#include <limits>

#include "UITestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace ui_test {
namespace {

class Sliders : public UIFixture {};

struct SliderCase {
    ui::SliderDirection direction;
    eng::gfx::Rect fill;  // canvas space, for a value of 0.25 in a 400 x 100 track at x 340..740, y 910..1010
};

TEST_F(Sliders, FillFollowsValueAndDirection) {
    const SliderCase cases[] = {
        {ui::SliderDirection::LeftToRight, {340, 910, 100, 100}},
        {ui::SliderDirection::RightToLeft, {640, 910, 100, 100}},
        {ui::SliderDirection::BottomToTop, {340, 910, 400, 25}},
        {ui::SliderDirection::TopToBottom, {340, 985, 400, 25}},
    };
    for (const SliderCase& c : cases) {
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* track = MakeRect("Track", canvas, {540, 960}, {400, 100});
        SceneObject* fill = MakeImage("Fill", track, {0, 0}, {0, 0});
        auto* slider = track->AddComponent<ui::Slider>();
        slider->SetDirection(c.direction);
        slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
        std::vector<float> heard;
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        slider->SetValue(0.25f);
        slider->SetValue(0.25f);  // no change, no report
        eng::gfx::Rect r = fill->GetComponent<ui::RectTransform>()->CanvasRect();
        EXPECT_NEAR(r.x, c.fill.x, 1e-3f) << int(c.direction);
        EXPECT_NEAR(r.y, c.fill.y, 1e-3f) << int(c.direction);
        EXPECT_NEAR(r.w, c.fill.w, 1e-3f) << int(c.direction);
        EXPECT_NEAR(r.h, c.fill.h, 1e-3f) << int(c.direction);
        EXPECT_EQ(heard, std::vector<float>{0.25f});
        slider->SetValue(3.f);
        EXPECT_EQ(slider->Value(), 1.f);
        h.GetEngine().DestroyWorld();
    }
}

// A progress of 0 over a goal of 0 (a ratio of NaN) reads as empty: the bar and a filled image show
// nothing, and the slider's fill rect keeps finite anchors.
TEST_F(Sliders, ZeroOverZeroReadsAsEmpty) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* track = MakeRect("Track", canvas, {540, 960}, {400, 100});
    SceneObject* fill = MakeImage("Fill", track, {0, 0}, {0, 0});
    auto* slider = track->AddComponent<ui::Slider>();
    slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
    slider->SetValue(0.5f);
    auto* image = fill->GetComponent<ui::Image>();
    image->SetFillAmount(0.5f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    slider->SetValue(nan);
    image->SetFillAmount(nan);
    EXPECT_EQ(slider->Value(), 0.f);
    EXPECT_EQ(image->FillAmount(), 0.f);
    EXPECT_EQ(fill->GetComponent<ui::RectTransform>()->CanvasRect().w, 0.f) << "an empty bar, not a NaN rect";
}

}  // namespace
}  // namespace ui_test
