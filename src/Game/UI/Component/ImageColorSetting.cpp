/*
 * Looks up a named colour in Config once, in Start, and hands it to the one component that
 * currentImageType selects. Serialize binds the key and the type, the latter through a name table,
 * so both have to be set before Start runs. The colour is not kept, and a later change of keyColor
 * has no effect by itself.
 */
#include "Game/UI/Component/ImageColorSetting.h"

#include <array>

#include "Quilmar/Scripts/Config.h"
#include "engine/anim/rig/RigAnimation.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

constexpr std::array<eng::EnumName<ImageColorSetting::ImageType>, 4> kImageTypeNames{{
    {"Unknown", ImageColorSetting::ImageType::Unknown},
    {"SpriteRenderer", ImageColorSetting::ImageType::SpriteRenderer},
    {"Image", ImageColorSetting::ImageType::Image},
    {"Renderer", ImageColorSetting::ImageType::Renderer},
}};

}  // namespace

void ImageColorSetting::Serialize(eng::Fields& fields) {
    fields.Field("keyColor", keyColor);
    fields.Field("currentImageType", currentImageType, kImageTypeNames);
}

// Config and the key are checked before the lookup, so without either the picture keeps the colour
// it already had.
void ImageColorSetting::Start() {
    const Config* config = Config::Instance();
    if (!config || keyColor.empty()) return;
    const eng::Color color = config->GetImageColor(keyColor);
    eng::SceneObject& self = GetSceneObject();
    switch (currentImageType) {
        case ImageType::SpriteRenderer:
            if (auto* sprite = self.GetComponent<eng::gfx::SpriteRenderer>()) sprite->SetColor(color);
            break;
        case ImageType::Image:
            if (auto* image = self.GetComponent<eng::ui::Image>()) image->SetColor(color);
            break;
        case ImageType::Renderer:
            // The rig is the one renderer here that draws through a material of its own.
            if (auto* rig = self.GetComponent<eng::anim::RigAnimation>()) rig->SetColor(color);
            break;
        // The type's default value ends up here, so a component whose type was never set leaves
        // the picture alone.
        case ImageType::Unknown:
            break;
    }
}
