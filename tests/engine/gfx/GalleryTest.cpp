// The gallery scene (assets/Scenes/Gallery.json) keeps working as the assets and widgets under it change:
// it loads from the repository's assets and draws through an offscreen renderer without a warning or an
// error (a renamed sprite, atlas, rig or field shows up here), every section's key object is there and
// set up as authored, the world content stays inside the frame that shows it, and the wired controls
// respond to taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/EngineComponents.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/Harness.h"

namespace {

using eng::SceneObject;
namespace ui = eng::ui;

// Root path of the page object that holds the UI sections. InPage puts it before a section's path;
// the camera and the World objects live outside it and are looked up by their plain paths.
constexpr const char* kPage = "Gallery Canvas/Page";

using Check = std::function<void(SceneObject&)>;

// A check of the object's component of class T (which must be there).
template <class T, class F>
Check With(F check) {
    // The returned lambda keeps its own copy of `check`, so it can be stored in a table and run
    // long after With has returned. The ASSERT leaves only this lambda: a missing component is
    // reported, `check` is not called with a null pointer, and the caller goes on with its next
    // object.
    return [check](SceneObject& o) {
        T* component = o.GetComponent<T>();
        ASSERT_NE(component, nullptr) << "no " << eng::ComponentRegistry::NameOf(typeid(T));
        check(*component);
    };
}

// GoogleTest builds a new fixture for each test, so each one loads the scene again and may tap
// controls or disable texts without disturbing the others.
class GalleryScene : public ::testing::Test {
  protected:
    // The component types are registered before the scene that names them is loaded, and the
    // renderer is open before the first frame runs. A fatal failure here makes GoogleTest skip the
    // test body, so the tests can take a loaded and drawn scene for granted.
    void SetUp() override {
        eng::RegisterEngineComponents();
        eng::gfx::Renderer::Options options;  // offscreen 540 x 960 showing the 1080 x 1920 view
        std::string error;
        ASSERT_TRUE(renderer_.Open(options, &error)) << error;

        // Two flags, because the callback's arrival and its result are separate facts: a load that
        // reports failure ends the wait at once and fails on `loaded`, while a callback that does
        // not come fails on the wait itself.
        bool finished = false, loaded = false;
        eng::Assets::LoadScene("Gallery", [&](bool ok) {
            finished = true;
            loaded = ok;
        });
        ASSERT_TRUE(h.RunUntil([&] { return finished; }, 30));
        ASSERT_TRUE(loaded) << AllLogLines();
        // Starts, layout passes, first particles and rig poses; every frame drawn so every sprite, glyph
        // and rig part is looked up.
        RunDrawnFrames(10);
    }

    // Draws after every single step rather than once after `n` steps. Something visible in only
    // one of the frames is therefore drawn too, and a failed lookup has a chance to reach the log.
    void RunDrawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            h.RunFrames(1);
            renderer_.OnRender();
        }
    }

    // Joins the lines of every level, one per row, for use as a failure message; an empty log
    // gives an empty string. GoogleTest evaluates the streamed message only when the check fails,
    // so passing checks don't pay for it.
    std::string AllLogLines() {
        std::string all;
        for (const auto& line : h.Log().Lines()) all += line.text + "\n";
        return all;
    }

    // InPage("Header") gives "Gallery Canvas/Page/Header". The view is turned into a string first
    // because the two have no common operator+.
    static std::string InPage(std::string_view rest) { return std::string(kPage) + "/" + std::string(rest); }

    // Declared before the renderer, so it is constructed first and destroyed last: the renderer
    // goes away while the harness still exists.
    testing_support::Harness h{testing_support::Harness::Options{.mountAssets = true}};
    eng::gfx::Renderer renderer_;
};

TEST_F(GalleryScene, LoadsAndDrawsWithoutAWarningAndHasEverySection) {
    // Checked before anything else in the test, so the counts cover exactly what SetUp did: the
    // load and the ten drawn frames.
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << AllLogLines();
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0) << AllLogLines();

    // Builds the check for one filled image. Both arguments are captured by value, since the check
    // runs after this lambda has returned.
    auto filled = [](ui::FillMethod method, float amount) {
        return With<ui::Image>([=](ui::Image& image) {
            EXPECT_EQ(image.Type(), ui::ImageType::Filled);
            EXPECT_EQ(image.GetFillMethod(), method);
            EXPECT_FLOAT_EQ(image.FillAmount(), amount);
            EXPECT_NE(image.GetSprite(), nullptr);
        });
    };
    const Check sprite = With<eng::gfx::SpriteRenderer>(
        [](eng::gfx::SpriteRenderer& s) { EXPECT_NE(s.GetSprite(), nullptr); });
    const Check text = With<ui::Text>([](ui::Text& t) {
        EXPECT_FALSE(t.GetText().empty());
        EXPECT_GT(t.PreferredSize().y, 0.f) << "measured with the system fonts";
    });
    // The names are captured as string views, which own nothing. That holds for the string
    // literals in the table below; a temporary std::string passed here would be gone before the
    // check runs.
    auto rig = [](std::string_view animation, std::string_view skin) {
        return With<eng::anim::RigAnimation>([=](eng::anim::RigAnimation& r) {
            ASSERT_NE(r.GetRig(), nullptr) << "the rig file loaded";
            EXPECT_EQ(r.AnimationName(), animation);
            EXPECT_EQ(r.SkinName(), skin);
            // SetUp has already stepped ten frames, so a playing animation must have moved past
            // zero by now.
            EXPECT_GT(r.Time(), 0.f) << "it plays";
        });
    };

    struct Case {
        std::string path;
        Check check;
    };
    // One row per object: its path and what must hold for its component. A new gallery object
    // needs only a new row, and the row's path labels its failures.
    const Case cases[] = {
        {"Main Camera",
         With<eng::gfx::Camera>([](eng::gfx::Camera& c) { EXPECT_EQ(eng::gfx::Camera::Main(), &c); })},
        {InPage("Header"), text},
        // Controls
        {InPage("Controls/Buy Button"),
         With<ui::Button>([](ui::Button& b) { EXPECT_TRUE(b.IsInteractable()); })},
        {InPage("Controls/Locked Button"),
         With<ui::Button>([](ui::Button& b) { EXPECT_FALSE(b.IsInteractable()); })},
        {InPage("Controls/Tabs"), With<ui::ToggleGroup>([](ui::ToggleGroup& g) {
             // The next line dereferences the active toggle, so a group with none selected has to
             // stop this check here.
             ASSERT_NE(g.ActiveToggle(), nullptr);
             EXPECT_EQ(g.ActiveToggle()->GetSceneObject().Name(), "Food");
         })},
        {InPage("Controls/Sound"), With<ui::Toggle>([](ui::Toggle& t) { EXPECT_TRUE(t.IsOn()); })},
        {InPage("Controls/Slider"),
         With<ui::Slider>([](ui::Slider& s) { EXPECT_FLOAT_EQ(s.Value(), 0.65f); })},
        {InPage("Controls/Language"), With<ui::Dropdown>([](ui::Dropdown& d) {
             EXPECT_EQ(d.Options().size(), 3u);
             ASSERT_NE(d.CaptionText(), nullptr);
             EXPECT_EQ(d.CaptionText()->GetText(), "한국어");
         })},
        {InPage("Controls/Shop Name"),
         With<ui::InputField>([](ui::InputField& f) { EXPECT_FALSE(f.GetText().empty()); })},
        {InPage("Controls/Search"), With<ui::InputField>([](ui::InputField& f) {
             // An empty field is expected here, unlike the shop name above, and it needs a
             // placeholder to show in place of the text.
             EXPECT_TRUE(f.GetText().empty());
             EXPECT_NE(f.Placeholder(), nullptr);
         })},
        // Images
        {InPage("Images/Horizontal Fill/Fill"), filled(ui::FillMethod::Horizontal, 0.7f)},
        {InPage("Images/Vertical Fill/Fill"), filled(ui::FillMethod::Vertical, 0.45f)},
        {InPage("Images/Radial Fill/Fill"), filled(ui::FillMethod::Radial360, 0.6f)},
        {InPage("Images/Sliced Panel"), With<ui::Image>([](ui::Image& image) {
             // The Sliced draw type and the sprite's own slicing are separate settings, so both
             // are checked.
             EXPECT_EQ(image.Type(), ui::ImageType::Sliced);
             ASSERT_NE(image.GetSprite(), nullptr);
             EXPECT_TRUE(image.GetSprite()->IsSliced());
         })},
        // Layouts
        {InPage("Layouts/Vertical Layout"), With<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup&) {})},
        {InPage("Layouts/Horizontal Layout"),
         With<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup&) {})},
        {InPage("Layouts/Scroll List"), With<ui::ScrollRect>([](ui::ScrollRect& scroll) {
             // The list can only scroll if its content is taller than the viewport, and the
             // overflow is only hidden if the viewport object carries the mask. All three parts
             // are checked together for that reason.
             ASSERT_NE(scroll.Viewport(), nullptr);
             EXPECT_NE(scroll.Viewport()->GetSceneObject().GetComponent<ui::RectMask>(), nullptr);
             ASSERT_NE(scroll.Content(), nullptr);
             EXPECT_GT(scroll.Content()->Size().y, scroll.Viewport()->Size().y)
                 << "the list overflows its mask";
         })},
        // Texts
        {InPage("Texts/Lines/English/Body"), text},
        {InPage("Texts/Lines/Korean/Body"), text},
        {InPage("Texts/Lines/Japanese/Body"), text},
        {InPage("Texts/Lines/Rich/Body"), text},
        // World
        {"World/Emoji Otter", sprite},
        {"World/SVG Bubble", sprite},
        {"World/SVG Star", sprite},
        {"World/Shape Circle", sprite},
        {"World/Compose Apple", sprite},
        {"World/Compose Badge", sprite},
        {"World/Sparkles", With<eng::gfx::ParticleSystem>([](eng::gfx::ParticleSystem& p) {
             EXPECT_TRUE(p.IsPlaying());
             EXPECT_GT(p.ParticleCount(), 0);
         })},
        {"World/Otter Idle", rig("idle", "default")},
        {"World/Otter Move", rig("move", "otter_grey")},
        {InPage("WorldFrame/Title"), text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SceneObject* o = h.FindObject(c.path);
        // Unlike the ASSERTs inside the checks, this one leaves the whole test: after a missing
        // object the remaining rows are not visited.
        ASSERT_NE(o, nullptr) << "missing";
        EXPECT_TRUE(o->ActiveInHierarchy());
        c.check(*o);
    }
}

TEST_F(GalleryScene, WorldContentSitsInsideItsFrameBelowTheTitle) {
    SceneObject* frame = h.FindObject(InPage("WorldFrame"));
    SceneObject* title = h.FindObject(InPage("WorldFrame/Title"));
    ASSERT_TRUE(frame && title);
    // Corners run bottom-left, top-left, top-right, bottom-right with y up. Corners 0 and 2
    // therefore give the frame's lower and upper limits, and corner 0 of the title gives the
    // title's bottom edge.
    const auto corners = frame->GetComponent<ui::RectTransform>()->WorldCorners();  // logical screen px
    const float titleBottom = title->GetComponent<ui::RectTransform>()->WorldCorners()[0].y;
    const eng::gfx::Camera* camera = eng::gfx::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // Projects a world point through the main camera and compares it with the frame in screen px.
    // The upper limit is the title's bottom edge rather than the frame's top, so content behind
    // the title fails as well. The comparisons are strict: a point exactly on an edge fails.
    auto inside = [&](eng::Vec2 world, const std::string& what) {
        const eng::Vec2 s = camera->WorldToScreenPoint(world);
        EXPECT_GT(s.x, corners[0].x) << what;
        EXPECT_LT(s.x, corners[2].x) << what;
        EXPECT_GT(s.y, corners[0].y) << what;
        EXPECT_LT(s.y, titleBottom) << what;
    };
    std::vector<eng::gfx::SpriteRenderer*> sprites;
    h.FindObject("World")->GetComponentsInChildren(sprites, false);
    // Without a minimum count, an empty list would let the loop below pass without checking
    // anything.
    ASSERT_GE(sprites.size(), 8u);
    for (eng::gfx::SpriteRenderer* s : sprites) {
        // The bounds are an axis-aligned box, so while the view is not turned its two opposite
        // corners stand for the whole sprite.
        const eng::gfx::Rect b = s->Bounds();
        const std::string& name = s->GetSceneObject().Name();
        inside(b.Min(), name + " bottom-left");
        inside(b.Max(), name + " top-right");
    }
    // For these only the object's own position is tested, not how far the particles or the rig
    // reach around it.
    for (const char* name : {"World/Sparkles", "World/Otter Idle", "World/Otter Move"}) {
        SceneObject* o = h.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Vec3 p = o->GetTransform().Position();
        inside({p.x, p.y}, name);
    }
    const eng::anim::RigAnimation* otter = h.Find<eng::anim::RigAnimation>("World/Otter Move");
    // Follows the moving rig part by part. Applying a placement to (0, 0) yields the point where
    // the part's own origin lands, so the joints are tested and not the outlines of the artwork.
    otter->ForEachPart([&](std::string_view part, const eng::Affine2& placement, std::string_view) {
        const eng::Vec2 joint = placement.Apply({0.f, 0.f});
        inside(joint, "Otter Move part " + std::string(part));
    });
}

// Titles sit on sliced panels, whose triangles are batched while the title glyphs are blitted: the panel
// must not be drawn over them. Compared against the same frame without the titles.
TEST_F(GalleryScene, SectionTitlesShowOverTheirPanels) {
    const char* titles[] = {"Controls/Title", "Images/Title", "Layouts/Title", "Texts/Title",
                            "WorldFrame/Title"};
    eng::gfx::Image with, without;
    std::string error;
    // Reads the frame SetUp drew last, with the titles on. This has to come before they are
    // disabled.
    ASSERT_TRUE(renderer_.ReadFrame(with, &error)) << error;
    // Disables only the Text component. The object and its RectTransform stay, and their corners
    // are needed for the comparison below.
    for (const char* t : titles) h.Find<ui::Text>(InPage(t))->SetEnabled(false);
    // The change shows only once another frame is drawn; without it both reads would return the
    // same picture.
    RunDrawnFrames(1);
    ASSERT_TRUE(renderer_.ReadFrame(without, &error)) << error;

    for (const char* t : titles) {
        SCOPED_TRACE(t);
        const auto corners = h.Find<ui::RectTransform>(InPage(t))->WorldCorners();
        // Corner 1 is the top-left and corner 3 the bottom-right. Window y runs down, so `a` holds
        // the smaller coordinates and the loops below run upwards. At the half scale used here,
        // logical (200, 1900) lands on window pixel (100, 10).
        const eng::Vec2 a = renderer_.ScreenToWindow(corners[1]), b = renderer_.ScreenToWindow(corners[3]);
        // Only pixels inside the title's rectangle are counted, so the rigs and particles moving
        // elsewhere between the two frames don't add to the number. A title hidden by its panel
        // would leave both frames alike here.
        int differing = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                differing += with.At(x, y) != without.At(x, y);
        EXPECT_GT(differing, 100) << "the title's glyphs reach the frame";
    }
}

TEST_F(GalleryScene, WiredControlsRespondToTaps) {
    SceneObject* shopName = h.FindObject(InPage("Controls/Shop Name"));
    SceneObject* clear = h.FindObject(InPage("Controls/Clear Button"));
    SceneObject* staff = h.FindObject(InPage("Controls/Tabs/Staff"));
    SceneObject* tabs = h.FindObject(InPage("Controls/Tabs"));
    ASSERT_TRUE(shopName && clear && staff && tabs);

    // The shop name starts out non-empty, as the section test checks, so an empty text afterwards
    // shows that the tap reached the button and its binding ran.
    h.Tap(*clear);
    EXPECT_EQ(shopName->GetComponent<ui::InputField>()->GetText(), "") << "the clear button's binding";
    h.Tap(*staff);
    ui::Toggle* on = tabs->GetComponent<ui::ToggleGroup>()->ActiveToggle();
    ASSERT_NE(on, nullptr);
    // Compares addresses, so it must be this very tab and not another object of the same name.
    EXPECT_EQ(&on->GetSceneObject(), staff) << "one tab at a time";
    // Food is the tab selected in the authored scene. The group naming Staff is not enough: the
    // old toggle must have switched itself off too.
    EXPECT_FALSE(h.Find<ui::Toggle>(InPage("Controls/Tabs/Food"))->IsOn());
    // Draws the state the taps produced before the log is counted, so a sprite or glyph needed
    // only by the new state is looked up as well.
    RunDrawnFrames(2);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning) + h.Log().Count(eng::LogLevel::Error), 0)
        << AllLogLines();
}

}  // namespace
