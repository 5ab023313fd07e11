#pragma once
// TextColorSetting: gives the object's label one of Config's named text colours when it first runs.
// Template fields:
//     {"type": "TextColorSetting", "keyColor": "price_short"}
// An empty key, a missing label or a Config that has not loaded yet change nothing; a key Config does not
// define gives white.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class TextColorSetting : public eng::Component {
  public:
    std::string keyColor;

    // Sets the label's colour directly (plain and rich labels are one Text here).
    void SetTextColor(eng::Color color);

    void Serialize(eng::Fields& fields) override;

  protected:
    void Start() override;
};
