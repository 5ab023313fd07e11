#pragma once
// Laid-out text: lines of runs (a stretch of one face, size and colour), positioned from the layout's
// top-left corner, plus the glyph textures of each run (rasterised on first draw). Internal to gfx; the
// cache below is what Renderer::SubmitText and MeasureText use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/FontFaces.h"
#include "engine/gfx/TextStyle.h"

namespace eng::gfx {

class Texture;

struct TextRun {
    FontFace face = FontFace::Korean;
    int pixelSize = 0;  // the size the face is opened at (emoji: its native size)
    std::string text;   // UTF-8, never only white space
    Rect rect;          // style units; x from the line's start, y down from the layout's top
    uint32_t line = 0;
    bool hasColor = false;  // a rich-text colour; otherwise the style's colour applies
    Color color;
    std::shared_ptr<Texture> texture;  // null until rasterised (or when rasterising failed)
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<float> lineWidths;  // style units, trailing spaces excluded
    Vec2 size;                      // style units: widest line, sum of line heights
    bool rasterised = false;

    // Creates the glyph textures of every run (once).
    void Rasterise();
};

// Builds a layout: `rasterScale` is output pixels per style unit (1 for screen UI at the reference size).
// wrapWidth <= 0 (or style.wrap off) keeps lines unbroken except at '\n'.
TextLayout BuildTextLayout(std::string_view utf8, const TextStyle& style, float wrapWidth, float rasterScale);
// The same, written over `out` (its lists and its runs' texts keep their room).
void BuildTextLayoutInto(TextLayout& out, std::string_view utf8, const TextStyle& style, float wrapWidth,
                         float rasterScale);

// Layouts by (text, size, wrap width, rich text, line spacing, raster scale). Colour and alignment are
// applied when drawing, so they do not split the cache. A new text takes over an entry unused for a
// minute when there is one (its storage reused, so that changing labels such as a money amount stop
// allocating), and entries unused for a while are dropped once the cache grows large. A lookup hashes
// and compares the parts as they are: nothing is built per call.
class TextLayoutCache {
  public:
    static TextLayoutCache& Instance();

    // The cached (or newly built) layout; rasterised when `rasterise`. Valid until the next EndFrame.
    const TextLayout& Get(std::string_view utf8, const TextStyle& style, float wrapWidth, float rasterScale,
                          bool rasterise);
    // Once per rendered frame: ages entries and evicts old ones when over the limit.
    void EndFrame();
    void Clear();
    size_t Size() const { return entries_.size(); }
    // Layouts built since start (tests: a steady frame builds none).
    uint64_t BuildCount() const { return builds_; }

  private:
    // What a layout depends on. Numbers compare by their bits: -0 and 0 (or two NaNs) are told apart, as
    // printed keys would be.
    struct Params {
        uint32_t sizePx = 0, wrap = 0, lineSpacing = 0, scale = 0;  // float bits
        bool richText = false;
        bool operator==(const Params&) const = default;
    };
    struct Key {
        Params params;
        std::string text;
    };
    struct KeyView {
        Params params;
        std::string_view text;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.params, k.text}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.params, k.text}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.params == y.params && x.text == y.text;
        }
    };
    struct Entry {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    using Entries = std::unordered_map<Key, Entry, Hash, Equal>;
    // The frame number ages are counted in.
    uint64_t Now() const;
    // An idle entry moved under `key` (its layout still the old one), or end() when none is idle.
    Entries::iterator Recycle(const KeyView& key, uint64_t now);

    Entries entries_;
    uint64_t frame_ = 0;
    bool drawn_ = false;  // EndFrame has been called
    uint64_t builds_ = 0;
    uint32_t fontsGeneration_ = 0;
};

}  // namespace eng::gfx
