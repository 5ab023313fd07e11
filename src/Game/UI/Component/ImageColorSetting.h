#pragma once
// ImageColorSetting: gives a picture one of Config's named image colours when it first runs. Template
// fields:
//     {"type": "ImageColorSetting", "keyColor": "reddot", "currentImageType": "Image"}
// currentImageType says which of the object's components takes the colour: its SpriteRenderer, its UI
// Image, or (Renderer) the material colour of its rig. Unknown, a missing component, an empty key or a
// Config that has not loaded yet change nothing; a key Config does not define gives white.
#include <string>

#include "engine/core/Component.h"

class ImageColorSetting : public eng::Component {
  public:
    enum class ImageType {
        Unknown = 0,
        SpriteRenderer = 1,
        Image = 2,
        Renderer = 3,
    };

    std::string keyColor;
    ImageType currentImageType = ImageType::Unknown;

    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;
};
