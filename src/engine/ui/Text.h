#pragma once
// eng::ui::Text: UTF-8 text laid out in its rect. Template fields:
//     {"type": "Text", "text": "Hello", "fontSize": 36, "color": "#FFFFFF", "alignment": "MiddleCenter",
//      "wrap": true, "richText": true, "lineSpacing": 1, "raycastTarget": false}
// fontSize is in canvas units (reference px), typical 20..120. With richText on, <color=#RRGGBB> and
// <size=N> tags style parts of the text (RichText.h); Runs() gives the parse.
#include <string>
#include <string_view>
#include "engine/gfx/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace eng::ui {

class Text final : public Graphic {
  public:
    Text() { raycastTarget_ = false; }
    UIRole Role() const override { return UIRole::Text; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view utf8);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    bool RichTextEnabled() const { return richText_; }
    void SetRichTextEnabled(bool on);
    float LineSpacing() const { return lineSpacing_; }  // multiple of the line height, typical 0.8..1.5
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    // The text as shown (tags removed when rich text is on) and its styled runs.
    const std::string& PlainText();
    const RichText& Runs();

    // The style handed to the renderer (colour without group alpha or tint).
    gfx::TextStyle Style() const;
    // Measured size of the text (canvas units); wraps at the rect's width when wrapping.
    Vec2 PreferredSize() override;

    void Draw(gfx::Renderer& renderer, const GraphicDraw& draw) override;
    void Serialize(Fields& fields) override;

  private:
    void Parse();

    std::string text_;
    float fontSize_ = 36.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1.f;
    RichText parsed_;
    bool parsedValid_ = false;
};

}  // namespace eng::ui
