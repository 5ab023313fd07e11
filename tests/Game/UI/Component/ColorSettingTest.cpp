// The colour setters against the game's own Config: the named colour lands on the component the setter
// names, and nothing changes before Config has loaded.
#include <gtest/gtest.h>

#include "Game/RegisterGameComponents.h"
#include "Game/UI/Component/ImageColorSetting.h"
#include "Game/UI/Component/TextColorSetting.h"
#include "Quilmar/Scripts/Config.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

using ImageType = ImageColorSetting::ImageType;

// Differs from white, which an undefined key yields, so a graphic that was left alone can be told
// from one that was given the fallback.
const eng::Color kAuthored{0.2f, 0.4f, 0.6f, 1.f};  // what the template gave, before any setter

// Each test builds its objects inactive, adds the graphic and then the setter, and calls Start on
// them. Config is loaded by the test itself, so that a test can choose whether this happens before
// or after the setters start.
class ColorSettingTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        // Config is reached through one static instance, so one left by an earlier test must go
        // first. SettersThatStartBeforeConfigChangeNothing relies on there being none.
        Config::ResetInstance();
    }
    void TearDown() override { Config::ResetInstance(); }

    void LoadConfig() {
        // Creation is a routine that needs engine frames to finish, so the instance is null until
        // RunUntil has advanced it far enough.
        h.GetEngine().StartRoutine(Config::Create());
        ASSERT_TRUE(h.RunUntil([] { return Config::Instance() != nullptr; }, 30)) << "Config never loaded";
    }
    // An inactive object with the given graphic coloured kAuthored; activate it to wake its setter.
    template <class Graphic>
    static Graphic* MakeColoured(eng::SceneObject* object) {
        Graphic* graphic = object->AddComponent<Graphic>();
        graphic->SetColor(kAuthored);
        return graphic;
    }
    static eng::SceneObject* MakeObject() {
        eng::SceneObject* object = eng::SceneObject::Create("Coloured");
        // Switched off before any component is added, so the setter cannot start while its key and
        // type are still being filled in.
        object->SetActive(false);
        object->AddComponent<eng::ui::RectTransform>();
        return object;
    }
    // Expects an object from MakeObject that has not been started: the key and type take effect
    // when the setter starts, so writing them after that would come too late.
    ImageColorSetting* AddImageSetter(eng::SceneObject* object, const char* key, ImageType type) {
        auto* setter = object->AddComponent<ImageColorSetting>();
        setter->keyColor = key;
        setter->currentImageType = type;
        return setter;
    }
    // Wakes the object and lets its components start.
    void Start(eng::SceneObject* object) {
        object->SetActive(true);
        // Activation alone is not relied on: the colours are read only after one full frame has
        // given the setter its start.
        h.RunFrames(1);
    }

    testing_support::Harness h{testing_support::Harness::Options{1, 1.0 / 60.0, true}};
};

// Seven objects differ in graphic, type or key. The first three must take the colour and the other
// four show what happens when something does not fit.
TEST_F(ColorSettingTest, AnImageSetterColoursTheComponentItsTypeNames) {
    LoadConfig();
    const eng::Color on = Config::Instance()->GetImageColor("button_on");
    ASSERT_NE(on, eng::Color::White()) << "the key must name a colour for the test to mean anything";

    eng::SceneObject* image = MakeObject();
    auto* imageGraphic = MakeColoured<eng::ui::Image>(image);
    AddImageSetter(image, "button_on", ImageType::Image);
    eng::SceneObject* sprite = MakeObject();
    auto* spriteRenderer = MakeColoured<eng::gfx::SpriteRenderer>(sprite);
    AddImageSetter(sprite, "button_on", ImageType::SpriteRenderer);
    // The Renderer type is tested through a RigAnimation, which keeps its own colour like the
    // other two graphics.
    eng::SceneObject* rig = MakeObject();
    auto* rigAnimation = MakeColoured<eng::anim::RigAnimation>(rig);
    AddImageSetter(rig, "button_on", ImageType::Renderer);
    // The object does carry an Image that could be coloured, so an unchanged colour shows that the
    // type decides and not the graphics present.
    eng::SceneObject* unknown = MakeObject();
    auto* unknownImage = MakeColoured<eng::ui::Image>(unknown);
    AddImageSetter(unknown, "button_on", ImageType::Unknown);
    // An Image is there but the type asks for a sprite renderer: the setter must do nothing and
    // not fall back to the Image.
    eng::SceneObject* mismatch = MakeObject();
    auto* mismatchImage = MakeColoured<eng::ui::Image>(mismatch);
    AddImageSetter(mismatch, "button_on", ImageType::SpriteRenderer);  // it has no sprite renderer
    eng::SceneObject* undefined = MakeObject();
    auto* undefinedImage = MakeColoured<eng::ui::Image>(undefined);
    AddImageSetter(undefined, "no_such_colour", ImageType::Image);
    eng::SceneObject* empty = MakeObject();
    auto* emptyImage = MakeColoured<eng::ui::Image>(empty);
    AddImageSetter(empty, "", ImageType::Image);
    // Each Start runs a frame for the whole scene, so the first object has been through seven
    // frames and the last through one when the colours are checked.
    for (eng::SceneObject* o : {image, sprite, rig, unknown, mismatch, undefined, empty}) Start(o);

    EXPECT_EQ(imageGraphic->GetColor(), on);
    EXPECT_EQ(spriteRenderer->GetColor(), on);
    EXPECT_EQ(rigAnimation->GetColor(), on);
    EXPECT_EQ(unknownImage->GetColor(), kAuthored);
    EXPECT_EQ(mismatchImage->GetColor(), kAuthored);
    EXPECT_EQ(undefinedImage->GetColor(), eng::Color::White()) << "an undefined key gives white";
    // Unlike the undefined key just above, which overwrites the colour with white, this one leaves
    // the authored colour in place.
    EXPECT_EQ(emptyImage->GetColor(), kAuthored);
}

TEST_F(ColorSettingTest, ATextSetterColoursTheLabelAndSetTextColorSetsItDirectly) {
    LoadConfig();
    const eng::Color money = Config::Instance()->GetTextColor("money");
    ASSERT_NE(money, eng::Color::White());
    // The same key exists in both tables with different values, so a text setter that looked in
    // the image table would fail the check after Start.
    ASSERT_NE(money, Config::Instance()->GetImageColor("money")) << "text and image colours are apart";

    eng::SceneObject* label = MakeObject();
    auto* text = MakeColoured<eng::ui::Text>(label);
    auto* setter = label->AddComponent<TextColorSetting>();
    setter->keyColor = "money";
    Start(label);
    EXPECT_EQ(text->GetColor(), money);
    // Checked with no frame in between: the call writes to the label at once and does not go
    // through a key.
    setter->SetTextColor(kAuthored);
    EXPECT_EQ(text->GetColor(), kAuthored);
}

// The keys are ones that resolve in the tests above, so only the order of starting and loading can
// explain the unchanged colours.
TEST_F(ColorSettingTest, SettersThatStartBeforeConfigChangeNothing) {
    eng::SceneObject* image = MakeObject();
    auto* imageGraphic = MakeColoured<eng::ui::Image>(image);
    AddImageSetter(image, "button_on", ImageType::Image);
    eng::SceneObject* label = MakeObject();
    auto* text = MakeColoured<eng::ui::Text>(label);
    label->AddComponent<TextColorSetting>()->keyColor = "money";
    Start(image);
    Start(label);
    LoadConfig();  // too late: the setters ran once, at their start
    // Gives the setters two more frames with Config present, in which a setter that kept retrying
    // would show itself.
    h.RunFrames(2);
    EXPECT_EQ(imageGraphic->GetColor(), kAuthored);
    EXPECT_EQ(text->GetColor(), kAuthored);
}

}  // namespace
