#include "engine/gfx/TextLayout.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/gfx/CharClasses.h"
#include "engine/gfx/RichText.h"
#include "engine/gfx/TextWidthMemo.h"
#include "engine/gfx/Texture.h"

namespace eng::gfx {

namespace {

constexpr int kMinPixelSize = 4;
constexpr size_t kSoftLimit = 2048;       // layouts kept before idle ones are dropped
constexpr uint64_t kMaxIdleFrames = 120;  // frames a layout may go unused once over the limit
// Frames a layout goes unused before a new text may take its entry over: a minute, so that what comes
// back now and then (bubbles, counts) stays laid out and only one-off texts (money amounts) make room.
constexpr uint64_t kReuseAfterIdleFrames = 3600;
constexpr int kMaxPixelSize = 400;

// A stretch that lines never break inside: a word with its trailing spaces, one CJK character (with the
// punctuation that must stay with it), or one emoji cluster.
struct Piece {
    uint32_t span = 0;
    bool emoji = false;
    bool hardBreak = false;  // a '\n': ends the line, has no text
    std::string text;
    float width = 0;         // style units, spaces included
    float trimmedWidth = 0;  // without trailing spaces
};

struct SpanFont {
    FontFace face;
    int pixelSize;        // opened size
    float unitsPerPixel;  // style units per rendered pixel of this face
    // The face set to this size (one open font per face serves every size): asked for at each use, since
    // another span may have set another size in between. Null when the face is missing.
    TTF_Font* Font() const { return OpenFace(face, pixelSize); }
};

// Width in pixels of `text` in the span's face at its size; 0 when the face is missing.
float MeasurePixels(const SpanFont& f, std::string_view text) {
    if (text.empty()) return 0;
    thread_local TextWidthMemo memo;
    thread_local uint32_t memoGeneration = 0;
    if (memoGeneration != FontsGeneration()) {
        memo.Clear();
        memoGeneration = FontsGeneration();
    }
    if (std::optional<int> known = memo.Find(f.face, f.pixelSize, text)) return static_cast<float>(*known);
    TTF_Font* font = f.Font();
    if (!font) return 0;
    int w = 0, h = 0;
    thread_local std::string s;  // the zero-terminated copy, kept so that measuring does not allocate
    s.assign(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    memo.Keep(f.face, f.pixelSize, text, w);
    return static_cast<float>(w);
}

std::string_view TrimTrailingSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // U+3000 ideographic space (E3 80 80)
    while (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") {
        s.remove_suffix(3);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    }
    return s;
}

bool AllSpaces(std::string_view s) {
    return TrimTrailingSpaces(s).empty();
}

// A build's working lists, kept from one build to the next (on one thread) so that building a layout
// like one built before allocates nothing.
struct BuildScratch {
    std::vector<TextSpan> spans;
    std::vector<SpanFont> fonts;
    std::vector<std::optional<SpanFont>> emojiFonts;
    std::vector<Piece> pieces;
    std::vector<Piece> line;
    std::vector<float> runAscent;
    std::string runText;

    void Clear() {
        spans.clear();
        fonts.clear();
        emojiFonts.clear();
        pieces.clear();
        line.clear();
        runAscent.clear();
    }
};

class Builder {
  public:
    Builder(const TextStyle& style, float wrapWidth, float rasterScale, BuildScratch& scratch,
            TextLayout& out)
        : style_(style),
          wrapWidth_(style.wrap ? wrapWidth : 0.f),
          scale_(rasterScale > 0 ? rasterScale : 1.f),
          spans_(scratch.spans),
          fonts_(scratch.fonts),
          emojiFonts_(scratch.emojiFonts),
          pieces_(scratch.pieces),
          line_(scratch.line),
          runAscent_(scratch.runAscent),
          runText_(scratch.runText),
          layout_(out) {
        scratch.Clear();
    }

    // Writes the layout over `out`, reusing its runs' storage.
    void Build(std::string_view text) {
        layout_.lineWidths.clear();
        layout_.size = {};
        layout_.rasterised = false;
        if (!text.empty()) {
            SplitRichText(text, style_.richText, style_.sizePx, spans_);
            japanese_ = ContainsKana(text);
            for (const TextSpan& span : spans_) fonts_.push_back(FontFor(span.sizePx, false));
            for (uint32_t s = 0; s < spans_.size(); ++s) SplitPieces(s);
            for (Piece& p : pieces_) Measure(p);
            BreakLines();
        }
        layout_.runs.resize(runCount_);
    }

  private:
    static bool ContainsKana(std::string_view text) {
        for (size_t i = 0; i < text.size();)
            if (chars::IsKana(utf8::Next(text, i))) return true;
        return false;
    }

    SpanFont FontFor(float sizeUnits, bool emoji) {
        int px = std::clamp(static_cast<int>(std::lround(sizeUnits * scale_)), kMinPixelSize, kMaxPixelSize);
        if (emoji) {
            // The bitmap strike is drawn scaled so that the emoji's em matches the text's.
            return {FontFace::Emoji, kEmojiNativeSize, static_cast<float>(px) / kEmojiNativeSize / scale_};
        }
        FontFace face = japanese_ ? FontFace::Japanese : FontFace::Korean;
        return {face, px, 1.f / scale_};
    }

    const SpanFont& EmojiFont(uint32_t span) {
        while (emojiFonts_.size() <= span) emojiFonts_.push_back({});
        if (!emojiFonts_[span]) emojiFonts_[span] = FontFor(spans_[span].sizePx, true);
        return *emojiFonts_[span];
    }

    bool TextFontHas(uint32_t span, char32_t c) const {
        TTF_Font* f = fonts_[span].Font();
        return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
    }

    void SplitPieces(uint32_t span) {
        const std::string& text = spans_[span].text;
        Piece current{span};
        bool closeOnNonSpace = false;  // the open piece ended with spaces or a CJK character
        auto push = [&] {
            if (!current.text.empty()) pieces_.push_back(std::move(current));
            current = Piece{span};
            closeOnNonSpace = false;
        };
        size_t i = 0;
        while (i < text.size()) {
            size_t start = i;
            char32_t c = utf8::Next(text, i);
            if (c == U'\r') continue;
            if (c == U'\n') {
                push();
                pieces_.push_back(Piece{span, false, true});
                continue;
            }
            if (IsEmojiStart(span, text, c, i)) {
                push();
                Piece emoji{span, true};
                ReadEmojiCluster(text, start, i, c);
                emoji.text = text.substr(start, i - start);
                pieces_.push_back(std::move(emoji));
                continue;
            }
            if (chars::IsSpace(c)) {
                current.text.append(text, start, i - start);
                closeOnNonSpace = true;
                continue;
            }
            if (chars::IsNoBreakBefore(c)) {
                current.text.append(text, start, i - start);
                continue;
            }
            if (closeOnNonSpace || chars::IsCjkBreakable(c)) push();
            current.text.append(text, start, i - start);
            if (chars::IsCjkBreakable(c)) closeOnNonSpace = true;
        }
        push();
    }

    bool IsEmojiStart(uint32_t span, const std::string& text, char32_t c, size_t next) const {
        if (chars::IsEmojiBase(c)) return true;
        if (!chars::IsEmojiOptional(c)) return false;
        size_t peek = next;
        if (peek < text.size() && utf8::Next(text, peek) == 0xFE0F) return true;
        return !TextFontHas(span, c);
    }

    static void ReadEmojiCluster(const std::string& text, size_t /*start*/, size_t& i, char32_t first) {
        bool flagHalf = chars::IsRegionalIndicator(first);
        while (i < text.size()) {
            size_t peek = i;
            char32_t c = utf8::Next(text, peek);
            if (flagHalf && chars::IsRegionalIndicator(c)) {
                i = peek;
                flagHalf = false;
                continue;
            }
            if (!chars::IsEmojiContinuation(c)) break;
            i = peek;
            if (c == 0x200D && i < text.size()) utf8::Next(text, i);  // the joined emoji
        }
    }

    void Measure(Piece& p) {
        if (p.hardBreak) return;
        const SpanFont& f = p.emoji ? EmojiFont(p.span) : fonts_[p.span];
        p.width = MeasurePixels(f, p.text) * f.unitsPerPixel;
        std::string_view trimmed = TrimTrailingSpaces(p.text);
        p.trimmedWidth =
            trimmed.size() == p.text.size() ? p.width : MeasurePixels(f, trimmed) * f.unitsPerPixel;
    }

    // A piece wider than the wrap width on its own is cut between code points.
    void SplitOversized(const Piece& p, std::vector<Piece>& out) {
        const SpanFont& f = fonts_[p.span];
        size_t lineStart = 0, lastFit = 0, i = 0;
        while (i < p.text.size()) {
            utf8::Next(p.text, i);
            float w =
                MeasurePixels(f, std::string_view(p.text).substr(lineStart, i - lineStart)) * f.unitsPerPixel;
            if (w > wrapWidth_ && lastFit > lineStart) {
                Piece part{p.span};
                part.text = p.text.substr(lineStart, lastFit - lineStart);
                Measure(part);
                out.push_back(std::move(part));
                lineStart = lastFit;
            }
            lastFit = i;
        }
        Piece rest{p.span};
        rest.text = p.text.substr(lineStart);
        Measure(rest);
        out.push_back(std::move(rest));
    }

    void BreakLines() {
        std::vector<Piece>& line = line_;
        float x = 0;
        bool anyLine = false;
        auto finish = [&] {
            EmitLine(line);
            line.clear();
            x = 0;
            anyLine = true;
        };
        for (size_t k = 0; k < pieces_.size(); ++k) {
            Piece& p = pieces_[k];
            if (p.hardBreak) {
                finish();
                continue;
            }
            if (wrapWidth_ > 0) {
                if (!line.empty() && x + p.trimmedWidth > wrapWidth_) finish();
                if (line.empty() && !p.emoji && p.trimmedWidth > wrapWidth_) {
                    std::vector<Piece> parts;
                    SplitOversized(p, parts);
                    for (size_t j = 0; j + 1 < parts.size(); ++j) {
                        line.push_back(std::move(parts[j]));
                        finish();
                    }
                    line.push_back(std::move(parts.back()));
                    x = line.back().width;
                    continue;
                }
            }
            x += p.width;
            line.push_back(std::move(p));
        }
        if (!line.empty() || !anyLine || (!pieces_.empty() && pieces_.back().hardBreak)) EmitLine(line);
    }

    // Merges the line's pieces into runs (same span and face) and places them on a shared baseline.
    void EmitLine(const std::vector<Piece>& line) {
        const uint32_t lineIndex = static_cast<uint32_t>(layout_.lineWidths.size());
        const size_t firstRun = runCount_;
        float x = 0, ascent = 0, descent = 0, skip = 0;
        auto metrics = [&](const SpanFont& f) {
            TTF_Font* font = f.Font();
            if (!font) return;
            ascent = std::max(ascent, TTF_FontAscent(font) * f.unitsPerPixel);
            descent = std::max(descent, (TTF_FontHeight(font) - TTF_FontAscent(font)) * f.unitsPerPixel);
            skip = std::max(skip, TTF_FontLineSkip(font) * f.unitsPerPixel);
        };
        size_t k = 0;
        while (k < line.size()) {
            size_t end = k + 1;
            while (end < line.size() && line[end].span == line[k].span && line[end].emoji == line[k].emoji)
                ++end;
            std::string& text = runText_;
            text.clear();
            for (size_t j = k; j < end; ++j) text += line[j].text;
            const bool lastOnLine = end == line.size();
            std::string_view shown = lastOnLine ? TrimTrailingSpaces(text) : std::string_view(text);
            const SpanFont& f = line[k].emoji ? EmojiFont(line[k].span) : fonts_[line[k].span];
            metrics(f);
            float width = MeasurePixels(f, shown) * f.unitsPerPixel;
            if (!AllSpaces(shown) && f.Font()) {
                // An earlier layout's run is written over (its text keeps its room).
                TextRun& run =
                    runCount_ < layout_.runs.size() ? layout_.runs[runCount_] : layout_.runs.emplace_back();
                ++runCount_;
                run.face = f.face;
                run.pixelSize = f.pixelSize;
                run.text.assign(shown);
                run.texture.reset();
                run.line = lineIndex;
                run.rect = {x, 0, width, TTF_FontHeight(f.Font()) * f.unitsPerPixel};
                // Emoji keep their own colours; a rich-text colour tints only text.
                const std::optional<Color>& spanColor = spans_[line[k].span].color;
                run.hasColor = spanColor.has_value() && !line[k].emoji;
                run.color = run.hasColor ? *spanColor : Color{};
                runAscent_.push_back(TTF_FontAscent(f.Font()) * f.unitsPerPixel);
            }
            x += width;
            k = end;
        }
        if (line.empty()) metrics(fonts_.empty() ? FontFor(style_.sizePx, false) : fonts_.back());
        const float top = layout_.size.y;
        for (size_t r = firstRun; r < runCount_; ++r) layout_.runs[r].rect.y = top + ascent - runAscent_[r];
        const float lineHeight = std::max(skip, ascent + descent) * style_.lineSpacing;
        layout_.lineWidths.push_back(x);
        layout_.size.x = std::max(layout_.size.x, x);
        layout_.size.y += lineHeight;
    }

    const TextStyle& style_;
    float wrapWidth_;
    float scale_;
    bool japanese_ = false;
    std::vector<TextSpan>& spans_;
    std::vector<SpanFont>& fonts_;
    std::vector<std::optional<SpanFont>>& emojiFonts_;
    std::vector<Piece>& pieces_;
    std::vector<Piece>& line_;
    std::vector<float>& runAscent_;
    std::string& runText_;
    TextLayout& layout_;
    size_t runCount_ = 0;
};

BuildScratch& Scratch() {
    thread_local BuildScratch scratch;
    return scratch;
}

}  // namespace

void TextLayout::Rasterise() {
    if (rasterised) return;
    rasterised = true;
    for (TextRun& run : runs) {
        TTF_Font* font = OpenFace(run.face, run.pixelSize);
        if (!font) continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            Log::Warningf("gfx: text '{}' did not rasterise: {}", run.text, TTF_GetError());
            continue;
        }
        run.texture = Texture::FromSurface(surface);
    }
}

void BuildTextLayoutInto(TextLayout& out, std::string_view utf8, const TextStyle& style, float wrapWidth,
                         float rasterScale) {
    Builder(style, wrapWidth, rasterScale, Scratch(), out).Build(utf8);
}

TextLayout BuildTextLayout(std::string_view utf8, const TextStyle& style, float wrapWidth,
                           float rasterScale) {
    TextLayout layout;
    BuildTextLayoutInto(layout, utf8, style, wrapWidth, rasterScale);
    return layout;
}

TextLayoutCache& TextLayoutCache::Instance() {
    static TextLayoutCache cache;
    return cache;
}

size_t TextLayoutCache::Hash::operator()(const KeyView& k) const {
    const Params& p = k.params;
    size_t h = std::hash<std::string_view>{}(k.text);
    for (uint32_t part : {p.sizePx, p.wrap, p.lineSpacing, p.scale, uint32_t{p.richText}})
        h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

const TextLayout& TextLayoutCache::Get(std::string_view utf8, const TextStyle& style, float wrapWidth,
                                       float rasterScale, bool rasterise) {
    if (fontsGeneration_ != FontsGeneration()) {
        entries_.clear();
        fontsGeneration_ = FontsGeneration();
    }
    const float wrap = style.wrap ? wrapWidth : 0.f;
    // Raster scale in 1/64 steps so that tiny camera jitter does not rebuild layouts.
    const float scale = std::max(1.f, std::round(rasterScale * 64.f)) / 64.f;
    const Params params{std::bit_cast<uint32_t>(style.sizePx), std::bit_cast<uint32_t>(wrap),
                        std::bit_cast<uint32_t>(style.lineSpacing), std::bit_cast<uint32_t>(scale),
                        style.richText};
    const uint64_t now = Now();
    auto it = entries_.find(KeyView{params, utf8});
    if (it == entries_.end()) {
        ++builds_;
        it = Recycle(KeyView{params, utf8}, now);
        if (it == entries_.end()) {
            it = entries_.emplace(Key{params, std::string(utf8)}, Entry{}).first;
        }
        BuildTextLayoutInto(it->second.layout, utf8, style, wrap, scale);
    }
    it->second.lastUsed = now;
    if (rasterise) it->second.layout.Rasterise();
    return it->second.layout;
}

uint64_t TextLayoutCache::Now() const {
    // Drawn frames once something draws; until then (headless, where nothing calls EndFrame) the
    // engine's frames.
    return drawn_ ? frame_ : std::max(frame_, Time::FrameCount());
}

TextLayoutCache::Entries::iterator TextLayoutCache::Recycle(const KeyView& key, uint64_t now) {
    auto idle = std::find_if(entries_.begin(), entries_.end(), [now](const auto& e) {
        return now - e.second.lastUsed > kReuseAfterIdleFrames;
    });
    if (idle == entries_.end()) return idle;
    // Taken out and put back under the new key: the node, its text and the layout's lists are reused.
    auto node = entries_.extract(idle);
    node.key().params = key.params;
    node.key().text.assign(key.text);
    return entries_.insert(std::move(node)).position;
}

void TextLayoutCache::EndFrame() {
    if (!drawn_) {
        frame_ = Now();  // drawn frames go on from the engine's, so that ages stay in order
        drawn_ = true;
    }
    ++frame_;
    if (entries_.size() <= kSoftLimit) return;
    const uint64_t now = Now();
    std::erase_if(entries_, [now](const auto& e) { return now - e.second.lastUsed > kMaxIdleFrames; });
}

void TextLayoutCache::Clear() {
    entries_.clear();
}

}  // namespace eng::gfx
