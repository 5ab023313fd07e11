// Steady frames allocate nothing from the UI's layout and events through the renderer's sorting, batching
// and drawing, in the software renderer at a quarter of the reference size (so every copy is scaled):
//   - a UI-heavy screen: sliced, simple and filled images (radial and bar, textured and solid), plain,
//     rich, Korean, Japanese and emoji texts, nested canvases sorting themselves, group alpha, and a
//     masked scroll list being dragged;
//   - a world: sprites flipped, mirrored by scale, turned, sliced and tinted, walking (y-sorting
//     changes), particles (textured and solid) and screen texts.
// Counted through the AddressSanitizer allocator hooks, so every malloc counts, SDL's included; the tests
// only run in sanitizer builds (the dev preset) and are skipped elsewhere.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "../ui/UITestKit.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

using testing_support::AllocationCounter;
using ui_test::SceneObject;
using ui_test::Vec2;
namespace ui = eng::ui;

constexpr const char* kRecipes = R"({
    "Panel": {"shape": "roundrect", "color": "#3A7BD5", "radius": 12, "size": [64, 64], "border": [16, 16, 16, 16]},
    "Fish":  {"emoji": "🐟", "size": [64, 64]},
    "Crab":  {"emoji": "🦀", "size": [80, 64], "pivot": [0.3, 0.1]},
    "Dot":   {"shape": "circle", "color": "#FFCC00", "size": [32, 32]}})";

const char* const kLabels[] = {"Gold 12,345", "골드 12,345 🪙", "ゴールド 12,345",
                               "<color=#FFCC00>+12</color> gold <size=48>!</size>",
                               "물고기 잡기 🐟 <color=#FF0000>NEW</color>"};

// Pixels of the last frame that are not the black clear colour.
int DrawnPixels(eng::gfx::Renderer& renderer) {
    eng::gfx::Image frame;
    std::string error;
    EXPECT_TRUE(renderer.ReadFrame(frame, &error)) << error;
    int n = 0;
    for (uint32_t p : frame.pixels) n += p != 0x000000FFu;
    return n;
}

// The renderer at 270 x 480 output pixels for the 1080 x 1920 reference view.
struct QuarterView {
    QuarterView() {
        eng::gfx::Renderer::Options o;
        o.offscreenWidth = 270;
        o.offscreenHeight = 480;
        std::string error;
        opened = renderer.Open(o, &error);
        EXPECT_TRUE(opened) << error;
    }
    eng::gfx::Renderer renderer;
    bool opened = false;
};

class SteadyUiFrame : public ui_test::UIFixture {};

TEST_F(SteadyUiFrame, AllocatesNothingFromEventsToPixels) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";
    QuarterView out;
    ASSERT_TRUE(out.opened);
    eng::gfx::SpriteAtlas atlas;
    atlas.LoadRecipes(nlohmann::json::parse(kRecipes), "test", "");
    const eng::gfx::SpritePtr panel = atlas.Find("Panel"), fish = atlas.Find("Fish"), dot = atlas.Find("Dot");
    ASSERT_TRUE(panel && fish && dot);
    const char* layers[] = {"Default", "Page", "Popup", "Top"};
    std::vector<ui::Image*> timers;
    auto image = [](SceneObject* parent, Vec2 center, Vec2 size, const eng::gfx::SpritePtr& sprite,
                    ui::ImageType type) {
        auto* i = MakeImage("Image", parent, center, size)->GetComponent<ui::Image>();
        if (sprite) i->SetSprite(sprite);
        i->SetType(type);
        return i;
    };

    for (int c = 0; c < 20; ++c) {
        SceneObject* canvas = MakeCanvas("Canvas" + std::to_string(c), layers[c % 4], c);
        SceneObject* box =
            MakeRect("Panel", canvas, {300.f + float(c % 3) * 240.f, 110.f + float(c) * 85.f}, {520, 160});
        auto* boxImage = box->AddComponent<ui::Image>();
        boxImage->SetSprite(panel);
        boxImage->SetType(ui::ImageType::Sliced);
        if (c % 4 == 1) box->AddComponent<ui::CanvasGroup>()->SetAlpha(0.6f);
        if (c % 5 == 2) {  // a nested canvas sorting itself above its parent
            auto* nested = box->AddComponent<ui::Canvas>();
            nested->SetOverrideSorting(true);
            nested->SetSortingLayerName("Top");
            nested->SetSortingOrder(100 - c);
        }
        image(box, {60, 80}, {96, 96}, fish, ui::ImageType::Simple)->SetPreserveAspect(c % 2 == 0);
        ui::Image* timer = image(box, {460, 80}, {80, 80}, dot, ui::ImageType::Filled);
        timer->SetFillMethod(ui::FillMethod::Radial360);
        timers.push_back(timer);
        ui::Image* solid = image(box, {380, 40}, {50, 50}, nullptr, ui::ImageType::Filled);
        solid->SetFillMethod(ui::FillMethod::Radial360);
        solid->SetFillAmount(0.15f + 0.2f * float(c % 4));
        solid->SetColor({0.3f, 1.f, 0.5f, c % 2 ? 0.5f : 1.f});
        image(box, {260, 14}, {420, 16}, nullptr, ui::ImageType::Filled)->SetFillAmount(float(c % 10) / 10.f);
        image(box, {260, 146}, {420, 16}, panel, ui::ImageType::Filled)->SetFillAmount(float(c % 7) / 7.f);
        auto* label = MakeRect("Label", box, {270, 90}, {300, 100})->AddComponent<ui::Text>();
        label->SetText(kLabels[c % 5]);
        label->SetFontSize(34);
        label->SetAlignment(c % 2 ? ui::TextAnchor::MiddleCenter : ui::TextAnchor::UpperLeft);
    }
    SceneObject* view = MakeImage("View", MakeCanvas("List", "Page", 50), {540, 960}, {720, 800});
    view->AddComponent<ui::RectMask>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    SceneObject* content = MakeRect("Content", view, {360, 400}, {720, 10});
    content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 8;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    for (int i = 0; i < 30; ++i) {
        SceneObject* row = MakeImage("Row", content, {0, 0}, {720, 96});
        row->GetComponent<ui::Image>()->SetSprite(panel);
        row->GetComponent<ui::Image>()->SetType(ui::ImageType::Sliced);
        auto* text = MakeRect("Name", row, {360, 48}, {660, 84})->AddComponent<ui::Text>();
        text->SetText(kLabels[(i + 2) % 5] + std::string(" #") + std::to_string(i));
        text->SetFontSize(30);
        text->SetWrap(i % 3 == 0);
    }

    ui::EventSystem& events = Events();
    auto frame = [&](int i) {
        // A finger dragging the list up and down, lifting every eighth frame; the timers ticking.
        const float y = 900.f + 12.f * float(i % 16 < 8 ? i % 8 : 8 - i % 8);
        const ui::PointerPhase phase = i % 8 == 0   ? ui::PointerPhase::Down
                                       : i % 8 == 7 ? ui::PointerPhase::Up
                                                    : ui::PointerPhase::Move;
        events.ProcessPointer({0, phase, {540, y}});
        for (size_t t = 0; t < timers.size(); ++t) timers[t]->SetFillAmount(float((i + int(t)) % 32) / 32.f);
        events.OnUIEvents();
        out.renderer.OnRender();  // the event system submits as the renderer's draw source
    };
    for (int i = 0; i < 64; ++i) frame(i);  // layouts, glyph textures and buffers settle

    const uint64_t builds = eng::gfx::TextLayoutCache::Instance().BuildCount();
    AllocationCounter::Start();
    for (int i = 0; i < 64; ++i) frame(i);
    const long allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(eng::gfx::TextLayoutCache::Instance().BuildCount(), builds) << "no text is laid out again";
    EXPECT_GT(DrawnPixels(out.renderer), 270 * 480 / 2) << "the screen was drawn";
}

// Screen texts submitted every frame, as a HUD does.
class HudTexts : public eng::gfx::DrawSource {
  public:
    void SubmitDraws(eng::gfx::Renderer& r) override {
        eng::gfx::TextStyle style;
        style.sizePx = 40;
        for (int i = 0; i < 10; ++i)
            r.SubmitText(kLabels[i % 5], style,
                         {20.f + float(i % 2) * 520.f, 1800.f - float(i / 2) * 70.f, 500, 60}, {1, i},
                         eng::gfx::Space::Screen);
    }
};

class SteadyWorldFrame : public ::testing::Test {
  protected:
    testing_support::Harness h;
};

TEST_F(SteadyWorldFrame, AllocatesNothingFromSpritesToPixels) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "needs the sanitizer allocator";
    QuarterView out;
    ASSERT_TRUE(out.opened);
    HudTexts hud;
    out.renderer.AddDrawSource(&hud);
    eng::gfx::SpriteAtlas atlas;
    atlas.LoadRecipes(nlohmann::json::parse(kRecipes), "test", "");
    auto* camera = eng::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::gfx::Camera>()->SetOrthographicSize(9.6f);
    const char* names[] = {"Fish", "Panel", "Dot", "Crab"};
    const float turns[] = {0, 90, 180, 37, 0, 270, 0, -12};
    std::vector<eng::SceneObject*> walkers;
    for (int i = 0; i < 80; ++i) {
        auto* o = eng::SceneObject::Create("Sprite");
        o->GetTransform().SetPosition({-5.f + float(i % 10) * 1.1f, -8.f + float(i / 10) * 2.f, 0});
        o->GetTransform().SetLocalRotation(turns[i % 8]);
        eng::Vec3 scale{1.f + float(i % 3) * 0.37f, 1.f + float(i % 4) * 0.21f, 1};
        if (i % 5 == 1) scale.x = -scale.x;  // mirrored by scale
        o->GetTransform().SetLocalScale(scale);
        auto* s = o->AddComponent<eng::gfx::SpriteRenderer>();
        s->SetSprite(atlas.Find(names[i % 4]));
        s->SetFlipX(i % 2 == 0);
        s->SetFlipY(i % 6 == 0);
        if (i % 4 == 1) {
            s->SetDrawMode(eng::gfx::SpriteRenderer::DrawMode::Sliced);
            s->SetSize({1.7f, 0.9f});
        }
        if (i % 3 == 0) s->SetColor({1.f, 0.5f, 0.3f, 0.7f});
        if (i % 7 == 0) walkers.push_back(o);
    }
    for (int k = 0; k < 2; ++k) {
        auto* o = eng::SceneObject::Create("Sparks");
        o->GetTransform().SetPosition({-2.f + 4.f * float(k), 2.f, 0});
        auto* particles = o->AddComponent<eng::gfx::ParticleSystem>();
        eng::gfx::ParticleSystem::Settings& s = particles->Config();
        s.seed = 5 + k;
        s.rate = 40;
        s.startColor = {1.f, 0.3f, 0.2f, 0.8f};
        s.endColor = {0.2f, 0.4f, 1.f, 0.1f};
        s.startSize = 0.4f;
        s.endSize = 0.1f;
        if (k == 1) s.sprite.Set("", "");  // none: solid squares
    }

    float phase = 0.f;
    auto frame = [&] {
        phase += 0.05f;
        for (size_t i = 0; i < walkers.size(); ++i) {  // walking about: the y order changes
            eng::Vec3 p = walkers[i]->GetTransform().Position();
            walkers[i]->GetTransform().SetPosition(
                {p.x, p.y + (i % 2 ? 0.02f : -0.02f) * std::sin(phase), 0});
        }
        h.RunFrames(1);
        out.renderer.OnRender();
    };
    for (int i = 0; i < 90; ++i) frame();  // past a particle lifetime: pools, uploads, layouts settle

    AllocationCounter::Start();
    for (int i = 0; i < 60; ++i) frame();
    const long allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(DrawnPixels(out.renderer), 270 * 480 / 10) << "the world was drawn";
    out.renderer.RemoveDrawSource(&hud);
}

}  // namespace
