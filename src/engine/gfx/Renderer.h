#pragma once
// eng::gfx::Renderer: the frame's draw list and the SDL2 device behind it.
//
// Every frame, callers submit items (sprites, quads, triangles, text) with a SortKey and a Space (see
// DrawTypes.h for the coordinate spaces and the exact draw order). At step 5 (OnRender) the renderer
// first asks every registered DrawSource to submit, then gathers the enabled SpriteRenderer and
// ParticleSystem components, sorts the list, draws it through the main camera (World items) or directly
// (Screen items), presents, and starts an empty list for the next frame. Submissions made outside
// OnRender (e.g. in LateUpdate) go into the coming frame; nothing is drawn twice.
//
// Device: an accelerated SDL_Renderer on the window when available, the software renderer otherwise;
// without a window (headless, tests) it draws into an offscreen surface so that frames can still be
// read back and saved as PNG. The logical view (1080 x 1920 by default) is letterboxed into the output.
//
// Submit calls copy what they need (no pointer to the caller's data is kept) and do not allocate once the
// list's buffers have grown to the frame's size. Frame-loop thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/EngineModule.h"
#include "engine/core/Transform.h"  // Affine2
#include "engine/core/Vec.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextStyle.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng::gfx {

class Renderer;
class DrawList;
class SoftwareDraw;
class Camera;

// Something that submits its items every frame (the UI toolkit's canvases, debug overlays). Called at the
// start of Renderer::OnRender, in registration order.
class DrawSource {
  public:
    virtual ~DrawSource() = default;
    virtual void SubmitDraws(Renderer& renderer) = 0;
};

// Image fill (progress bars, radial timers): how much of the sprite is shown.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    // Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = from the bottom, 1 = from the top.
    // Radial360: start angle 0 = bottom, 1 = right, 2 = top, 3 = left.
    int origin = 0;
    float amount = 1.f;     // 0..1 of the sprite shown
    bool clockwise = true;  // Radial360 only
};

// A frame read back from the output: RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // each 0xRRGGBBAA
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class Renderer : public EngineModule {
  public:
    enum class Backend : uint8_t { Auto, Accelerated, Software };
    struct Options {
        SDL_Window* window = nullptr;  // null: draw into an offscreen surface (headless)
        Backend backend = Backend::Auto;
        bool vsync = false;
        int offscreenWidth = 540;                 // output pixels, headless only
        int offscreenHeight = 960;                // output pixels, headless only
        int logicalWidth = 1080;                  // reference view, logical px
        int logicalHeight = 1920;                 // reference view, logical px
        Color clearColor = {0.f, 0.f, 0.f, 1.f};  // also the letterbox bars
    };

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The open renderer, or null (no graphics: tests without a device, --headless without --screenshot).
    static Renderer* Get();

    // Creates the device; becomes Get(). Fails with a reason and leaves nothing half-open.
    bool Open(const Options& options, std::string* error);
    void Close();
    bool IsOpen() const;
    bool IsSoftware() const;
    const Options& GetOptions() const { return options_; }

    // Logical view size in logical px (1080 x 1920 by default).
    Vec2 ScreenSize() const;
    // Logical screen px (y up) to the window's points, y down from the top-left (offscreen: output pixels),
    // through the letterbox; points outside 0..ScreenSize land in the bars. Tests use it to find where to
    // click or which pixels to read. The other way needs nothing: with the logical size set, SDL delivers
    // pointer events in logical pixels already (InputSystem).
    Vec2 ScreenToWindow(Vec2 screen) const;

    void SetClearColor(Color color) { options_.clearColor = color; }

    // ---- submissions (any time before OnRender; they belong to the coming frame) ----
    // A sprite quad of `size` (units of `space`) placed by its pivot at the origin of `toSpace`, which maps
    // the sprite's local units (y up) into the space. World sprites usually pass size = sprite.WorldSize()
    // and the object's LocalToWorld(). Flips mirror the image, not the placement.
    void SubmitSprite(const Sprite& sprite, const Affine2& toSpace, Vec2 size, Color color, bool flipX,
                      bool flipY, SortKey key, Space space, std::optional<Rect> clip = std::nullopt);
    // The sprite stretched over `rect` (local units of `toSpace`, pivot ignored) — UI images.
    void SubmitSpriteRect(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                          SortKey key, Space space, std::optional<Rect> clip = std::nullopt);
    // 9-slice over `rect`: corners keep their size, edges stretch along, the centre fills. Border pixels are
    // drawn at `borderScale` local units each (1 for screen UI; world users pass 1/pixelsPerUnit). Borders
    // larger than the rect shrink proportionally. A sprite without borders is drawn as SubmitSpriteRect.
    void SubmitSlicedSprite(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                            SortKey key, Space space, std::optional<Rect> clip = std::nullopt,
                            float borderScale = 1.f);
    // Part of the sprite over `rect`, per `fill` (amount 0 draws nothing).
    void SubmitFilledSprite(const Sprite& sprite, const Affine2& toSpace, const Rect& rect, Color color,
                            const Fill& fill, SortKey key, Space space,
                            std::optional<Rect> clip = std::nullopt);
    // A solid rectangle (rect in local units of `toSpace`; FillRect uses identity).
    void SubmitQuad(const Affine2& toSpace, const Rect& rect, Color color, SortKey key, Space space,
                    std::optional<Rect> clip = std::nullopt);
    void FillRect(const Rect& rect, Color color, SortKey key, Space space,
                  std::optional<Rect> clip = std::nullopt);
    // Free geometry: triangles (indices in threes into `vertices`), textured by `sprite` (null: solid
    // colour). Positions are already in `space`.
    void SubmitTriangles(const Sprite* sprite, std::span<const Vertex> vertices,
                         std::span<const uint16_t> indices, SortKey key, Space space,
                         std::optional<Rect> clip = std::nullopt);
    // The visible part of a filled image, as SubmitTriangles: its axis-aligned quads are drawn as the
    // pieces of SubmitSlicedSprite are.
    void SubmitImageFill(const Sprite* sprite, std::span<const Vertex> vertices,
                         std::span<const uint16_t> indices, SortKey key, Space space,
                         std::optional<Rect> clip = std::nullopt);
    // UTF-8 text laid out inside `box` (local units of `toSpace`, same units as style.sizePx) by the style's
    // alignment and wrapping (wrap width = box.w). Lines that do not fit the box's height still draw (clip
    // them with `clip`). English, Korean, Japanese and colour emoji; layouts and glyph textures are cached
    // per (text, size, style), so a steady frame does not rasterise anything.
    void SubmitText(std::string_view utf8, const TextStyle& style, const Rect& box, const Affine2& toSpace,
                    SortKey key, Space space, std::optional<Rect> clip = std::nullopt);
    void SubmitText(std::string_view utf8, const TextStyle& style, const Rect& box, SortKey key, Space space,
                    std::optional<Rect> clip = std::nullopt);

    // Items submitted so far for the coming frame (tests, debug overlay).
    size_t PendingItemCount() const;

    void AddDrawSource(DrawSource* source);
    void RemoveDrawSource(DrawSource* source);

    // ---- frame ----
    // Sorts, draws and presents the frame; then the list restarts empty. Also called by the engine (step 5).
    void OnRender() override;
    void OnShutdown() override;

    // ---- read-back ----
    // Draws the last rendered frame again and reads it back from the output (output pixels, not logical).
    bool ReadFrame(Image& out, std::string* error);
    // Writes the last rendered frame as a PNG file. False with a reason.
    bool SaveScreenshot(const std::string& path, std::string* error);

    // Internal: the device behind it (textures upload here).
    SDL_Renderer* Device() const { return device_; }
    // Bumped each time a device is created; textures re-upload when it changes.
    static uint32_t DeviceGeneration();

  private:
    void GatherComponents();
    void DrawFrame(const DrawList& list);
    void ClearFrame(const Camera* camera);
    bool ViewFillsOutput() const;
    // The surface the software renderer draws into (the offscreen one, or the window's); null otherwise.
    SDL_Surface* SoftwareTarget() const;

    Options options_;
    SDL_Renderer* device_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    bool software_ = false;
    std::unique_ptr<DrawList> building_;          // submissions for the coming frame
    std::unique_ptr<DrawList> lastFrame_;         // the frame last drawn (read-back draws it again)
    std::vector<DrawSource*> sources_;            // modules, not scene objects
    std::unique_ptr<SoftwareDraw> softwareDraw_;  // the software renderer's allocation-free steps
};

}  // namespace eng::gfx
