/*
 * Holds a text with its style, measures it and submits it for drawing. The parse into visible text
 * and runs is cached: changes to the text or the rich text switch only mark it stale, and the next
 * reader rebuilds it through Parse. Measuring and drawing pass on the raw text with its tags,
 * while the cached parse serves the accessors and the tag check in Draw.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Fields.h"
#include "engine/gfx/Fonts.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Text::SetText(std::string_view utf8) {
    if (text_ == utf8) return;
    text_.assign(utf8);
    parsedValid_ = false;
}

void Text::SetRichTextEnabled(bool on) {
    richText_ = on;
    parsedValid_ = false;
}

void Text::Parse() {
    if (parsedValid_) return;
    if (richText_) {
        ParseRichText(text_, parsed_);
    } else {
        parsed_.plain = text_;
        parsed_.runs.clear();
        // Plain text gets one unstyled run covering all of it; empty text gets none, as runs are
        // never of zero length.
        if (!text_.empty()) parsed_.runs.push_back({0, static_cast<uint32_t>(text_.size())});
    }
    parsedValid_ = true;
}

const std::string& Text::PlainText() {
    Parse();
    return parsed_.plain;
}

const RichText& Text::Runs() {
    Parse();
    return parsed_;
}

gfx::TextStyle Text::Style() const {
    gfx::TextStyle s;
    s.sizePx = fontSize_;
    s.color = color_;
    s.hAlign = HorizontalOf(alignment_);
    s.vAlign = VerticalOf(alignment_);
    s.wrap = wrap_;
    s.richText = richText_;
    s.lineSpacing = lineSpacing_;
    return s;
}

Vec2 Text::PreferredSize() {
    if (text_.empty()) return {0.f, 0.f};
    // The width as last laid out: the layout pass measures before it refreshes rects.
    return gfx::MeasureText(text_, Style(), wrap_ ? Rect().CachedRect().w : 0.f);
}

void Text::Draw(gfx::Renderer& renderer, const GraphicDraw& d) {
    if (text_.empty()) return;
    gfx::TextStyle style = Style();
    style.color = DrawColor(d.alpha);
    if (style.color.a <= 0.f) return;
    // Plain text skips the renderer's tag scan.
    Parse();
    // An accepted tag always removes bytes, so equal sizes mean there is no styling to apply: "a <
    // b" stays at 5 bytes and is sent as plain.
    style.richText = richText_ && parsed_.plain.size() != text_.size();
    renderer.SubmitText(text_, style, d.rect, d.toSpace, d.key, d.space, d.clip);
}

void Text::Serialize(Fields& f) {
    f.Field("text", text_);
    f.Field("fontSize", fontSize_);
    SerializeGraphic(f);
    f.Field("alignment", alignment_, kTextAnchorNames);
    f.Field("wrap", wrap_);
    f.Field("richText", richText_);
    f.Field("lineSpacing", lineSpacing_);
    // Reading can replace the text or the switch without going through the setters, so the cached
    // parse is dropped.
    parsedValid_ = false;
}

}  // namespace eng::ui
