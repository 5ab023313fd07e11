// SoftwareDraw against SDL itself: the same calls drawn by a plain SDL software renderer and through
// SoftwareDraw must give the same pixels, bit for bit, for every output shape the renderer letterboxes
// into (same aspect, bars at the sides or at the top, odd scales), with and without clip rects, colour
// and alpha modulation, flips, copies hanging off the surface, and triangle lists made of the quads, fans
// and loose triangles the renderer batches (solid and textured, overlapping, mirrored, degenerate uv).
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "GfxTestSupport.h"
#include "engine/gfx/AxisQuad.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SoftwareDraw.h"
#include "engine/gfx/Texture.h"
#include "support/AllocationCounter.h"

namespace {

using eng::gfx::SoftwareDraw;
using eng::gfx::Texture;

struct ViewCase {
    int outputW, outputH, logicalW, logicalH;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;  // of the surface drawn into
};
constexpr ViewCase kViews[] = {
    {270, 480, 270, 480},                            // one logical px per pixel
    {540, 960, 1080, 1920},                          // the headless default: half size
    {600, 960, 1080, 1920},                          // bars left and right
    {540, 1000, 1080, 1920},                         // bars above and below
    {333, 517, 1080, 1920},                          // an odd scale
    {400, 700, 200, 350},                            // enlarged
    {270, 480, 1080, 1920, SDL_PIXELFORMAT_RGB888},  // a window's surface without alpha
};

// Two software renderers over two surfaces of one size: device 0 draws everything through SDL, device 1
// through SoftwareDraw, as the renderer does.
struct Pair {
    explicit Pair(const ViewCase& v) {
        for (int i = 0; i < 2; ++i) {
            surface[i] = SDL_CreateRGBSurfaceWithFormat(0, v.outputW, v.outputH, 32, v.format);
            device[i] = SDL_CreateSoftwareRenderer(surface[i]);
            SDL_RenderSetLogicalSize(device[i], v.logicalW, v.logicalH);
            SDL_SetRenderDrawBlendMode(device[i], SDL_BLENDMODE_BLEND);
        }
    }
    ~Pair() {
        software.Release();
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(device[i]);
            SDL_FreeSurface(surface[i]);
        }
    }
    // The whole surface (SDL_FillRect keeps inside the clip rect the renderer left set).
    void Clear() {
        for (SDL_Renderer* d : device) SDL_RenderFlush(d);
        for (SDL_Surface* s : surface) {
            SDL_Rect clip;
            SDL_GetClipRect(s, &clip);
            SDL_SetClipRect(s, nullptr);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 80, 120, 255));
            SDL_SetClipRect(s, &clip);
        }
    }
    // Pixels that differ once both have drawn.
    int Differences() {
        for (SDL_Renderer* d : device) SDL_RenderFlush(d);
        int n = 0;
        for (int y = 0; y < surface[0]->h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface[0]->pixels) +
                                                              y * surface[0]->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface[1]->pixels) +
                                                              y * surface[1]->pitch);
            for (int x = 0; x < surface[0]->w; ++x) n += a[x] != b[x];
        }
        return n;
    }
    SDL_Surface* surface[2] = {};
    SDL_Renderer* device[2] = {};
    SoftwareDraw software;
};

// A texture of noise with every alpha, and its uploads to both devices.
struct NoiseTexture {
    NoiseTexture(Pair& pair, std::mt19937& random, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<uint32_t*>(s->pixels);
        for (int i = 0; i < w * h; ++i) p[i] = random();
        pixels = Texture::FromSurface(s);
        for (int i = 0; i < 2; ++i) {  // as Texture::Upload does; the devices free them
            device[i] = SDL_CreateTextureFromSurface(pair.device[i], pixels->Surface());
            SDL_SetTextureBlendMode(device[i], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(device[i], SDL_ScaleModeLinear);
        }
    }
    std::shared_ptr<Texture> pixels;
    SDL_Texture* device[2] = {};
};

float Uniform(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

SDL_Color RandomMod(std::mt19937& random) {
    switch (random() % 3) {
        case 0:
            return {255, 255, 255, 255};
        case 1:
            return {255, 255, 255, static_cast<Uint8>(random())};
        default:
            return {static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                    static_cast<Uint8>(random())};
    }
}

void SdlCopy(SDL_Renderer* device, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
             SDL_Color mod, int flip, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(device, clip);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    SDL_RenderCopyExF(device, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

TEST(GfxSoftwareDraw, CopiesMatchSdl) {
    std::mt19937 random(7);
    for (const ViewCase& view : kViews) {
        Pair pair(view);
        ASSERT_TRUE(pair.device[0] && pair.device[1]);
        NoiseTexture texture(pair, random, 97, 61);
        const float scale =
            std::min(float(view.outputW) / float(view.logicalW), float(view.outputH) / float(view.logicalH));
        for (int i = 0; i < 160; ++i) {
            pair.Clear();
            ASSERT_TRUE(pair.software.Begin(pair.device[1], pair.surface[1], view.logicalW, view.logicalH))
                << "view " << view.outputW << "x" << view.outputH << " case " << i;
            SDL_Rect src{int(random() % 40), int(random() % 30), 0, 0};
            src.w = 1 + int(random() % unsigned(97 - src.x));
            src.h = 1 + int(random() % unsigned(61 - src.y));
            if (i % 9 == 0) src = {0, 0, 97, 61};
            SDL_FRect dst{Uniform(random, -100.f, float(view.logicalW) + 50.f),
                          Uniform(random, -100.f, float(view.logicalH) + 50.f), Uniform(random, 1.f, 600.f),
                          Uniform(random, 1.f, 600.f)};
            if (i % 5 == 0) {  // drawn at its own size
                dst = {std::round(dst.x), std::round(dst.y), float(src.w) / scale, float(src.h) / scale};
            }
            SDL_Rect clipRect{int(random() % unsigned(view.logicalW)) - 50,
                              int(random() % unsigned(view.logicalH)) - 50, 1 + int(random() % 500),
                              1 + int(random() % 500)};
            const SDL_Rect* clip = i % 2 ? &clipRect : nullptr;
            const SDL_Color mod = RandomMod(random);
            const int flip = i % 4 >= 2 ? 1 + int(random() % 3) : SDL_FLIP_NONE;  // half of them flipped

            SdlCopy(pair.device[0], texture.device[0], src, dst, mod, flip, clip);
            SDL_RenderSetClipRect(pair.device[1], clip);
            // Every copy the renderer makes is drawn here, none handed back to SDL.
            ASSERT_TRUE(pair.software.Copy(texture.device[1], *texture.pixels, src, dst, mod, flip, clip));
            ASSERT_EQ(pair.Differences(), 0)
                << "view " << view.outputW << "x" << view.outputH << " copy " << i << ": src " << src.x << ","
                << src.y << " " << src.w << "x" << src.h << " dst " << dst.x << "," << dst.y << " " << dst.w
                << "x" << dst.h << " flip " << flip << " clip " << (clip != nullptr);
        }
    }
}

// A copy drawn at the same place frame after frame is stretched once and kept, and a kept image that is
// wholly opaque is blitted as a row copy: every frame must still be SDL's, for opaque and translucent
// textures, every kind of modulation, clipped and hanging off the surface.
TEST(GfxSoftwareDraw, KeptStretchesMatchSdlFrameAfterFrame) {
    struct Case {
        const char* what;
        bool opaque;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color mod;
        bool clipped;
    };
    const Case cases[] = {
        {"opaque, shrunk", true, {0, 0, 97, 61}, {100, 200, 300, 150}, {255, 255, 255, 255}, false},
        {"opaque, enlarged part", true, {10, 5, 30, 20}, {50, 60, 700, 400}, {255, 255, 255, 255}, false},
        {"opaque, tinted", true, {0, 0, 97, 61}, {100, 200, 300, 150}, {200, 120, 40, 255}, false},
        {"opaque, faded", true, {0, 0, 97, 61}, {100, 200, 300, 150}, {255, 255, 255, 90}, false},
        {"noise, shrunk", false, {0, 0, 97, 61}, {100, 200, 300, 150}, {255, 255, 255, 255}, false},
        {"noise, tinted and faded", false, {3, 4, 50, 40}, {10, 20, 333, 222}, {30, 200, 90, 170}, false},
        {"opaque, clipped", true, {0, 0, 97, 61}, {100, 200, 500, 300}, {255, 255, 255, 255}, true},
        {"noise, clipped and faded", false, {0, 0, 97, 61}, {100, 200, 500, 300}, {255, 255, 255, 128}, true},
        {"opaque, off the top left",
         true,
         {0, 0, 97, 61},
         {-120, -80, 400, 260},
         {255, 255, 255, 255},
         false},
        {"noise, off the bottom right",
         false,
         {0, 0, 97, 61},
         {900, 1800, 400, 260},
         {90, 90, 255, 200},
         false},
    };
    for (const ViewCase& view : kViews) {
        for (const Case& c : cases) {
            Pair pair(view);
            ASSERT_TRUE(pair.device[0] && pair.device[1]);
            std::mt19937 random(5);
            NoiseTexture texture(pair, random, 97, 61);
            if (c.opaque) {  // noise without transparency
                auto* p = static_cast<uint32_t*>(texture.pixels->Surface()->pixels);
                for (int i = 0; i < 97 * 61; ++i) p[i] |= 0xFF000000u;
                for (SDL_Texture* t : texture.device)
                    SDL_UpdateTexture(t, nullptr, texture.pixels->Surface()->pixels,
                                      texture.pixels->Surface()->pitch);
            }
            const SDL_Rect clipRect{150, 230, 211, 157};
            const SDL_Rect* clip = c.clipped ? &clipRect : nullptr;
            for (int frame = 0; frame < 4; ++frame) {  // kept from the second frame on
                pair.Clear();
                ASSERT_TRUE(
                    pair.software.Begin(pair.device[1], pair.surface[1], view.logicalW, view.logicalH));
                SdlCopy(pair.device[0], texture.device[0], c.src, c.dst, c.mod, SDL_FLIP_NONE, clip);
                SDL_RenderSetClipRect(pair.device[1], clip);
                ASSERT_TRUE(pair.software.Copy(texture.device[1], *texture.pixels, c.src, c.dst, c.mod,
                                               SDL_FLIP_NONE, clip));
                ASSERT_EQ(pair.Differences(), 0) << "view " << view.outputW << "x" << view.outputH << ", "
                                                 << c.what << ", frame " << frame;
            }
        }
    }
}

// Where SDL places logical px in the output: the scale and the letterbox offset.
struct Placement {
    float scale;
    float x0, y0;
};
Placement PlacementOf(const ViewCase& v) {
    const float want = float(v.logicalW) / float(v.logicalH), have = float(v.outputW) / float(v.outputH);
    if (std::fabs(want - have) < 0.0001f) return {float(v.outputW) / float(v.logicalW), 0, 0};
    if (want > have) {
        const float scale = float(v.outputW) / float(v.logicalW);
        return {scale, 0, float((v.outputH - int(std::floor(float(v.logicalH) * scale))) / 2)};
    }
    const float scale = float(v.outputH) / float(v.logicalH);
    return {scale, float((v.outputW - int(std::floor(float(v.logicalW) * scale))) / 2), 0};
}

// The pieces of sliced and filled images are copied as rectangles on whole output pixels where the
// renderer used to hand SDL two triangles: the same picture, sampled a little differently. Against SDL
// drawing those triangles (on a smooth texture): the pixels further than 1.5 px from the piece's edges
// (and the clip's) agree within what the two samplings may differ by inside, and exactly outside.
TEST(GfxSoftwareDraw, PiecesMatchTheTrianglesTheyReplace) {
    struct Case {
        const char* what;
        eng::gfx::AxisQuad quad;  // logical px, y down; uv 0..1 of the 64 x 32 texture
        bool textured;
        SDL_Color color;
        bool clipped;
    };
    const float u = 1.f / 64, v = 1.f / 32;  // one texel
    const Case cases[] = {
        {"slice corner",
         {100.25f, 200.5f, 148.25f, 248.5f, 0, 12 * u, 0, 12 * v},
         true,
         {255, 255, 255, 255},
         false},
        {"slice edge stretched",
         {148.25f, 200.5f, 701.f, 248.5f, 12 * u, 52 * u, 0, 12 * v},
         true,
         {255, 255, 255, 255},
         false},
        {"slice edge where the borders meet (no texel between them)",
         {701.f, 248.5f, 749.f, 877.75f, 52 * u, 1, 16 * v, 16 * v},
         true,
         {255, 255, 255, 255},
         false},
        {"slice centre stretched",
         {148.25f, 248.5f, 701.f, 877.75f, 12 * u, 52 * u, 12 * v, 20 * v},
         true,
         {255, 255, 255, 255},
         false},
        {"bar filled part-way (a fraction of a texel)",
         {40, 300, 617.3f, 340, 0, 0.37f, 0, 1},
         true,
         {255, 255, 255, 255},
         false},
        {"vertical fill part-way", {40, 612.6f, 140, 900, 0, 1, 0.3f, 1}, true, {255, 255, 255, 255}, false},
        {"tinted", {100, 100, 500, 400, 0, 1, 0, 1}, true, {240, 200, 120, 255}, false},
        {"faded", {100, 100, 500, 400, 0, 1, 0, 1}, true, {255, 255, 255, 140}, false},
        {"solid", {33.3f, 44.4f, 555.5f, 666.6f}, false, {250, 120, 30, 255}, false},
        {"solid translucent", {33.3f, 44.4f, 555.5f, 666.6f}, false, {250, 120, 30, 100}, false},
        {"clipped at the edge", {100, 100, 500, 400, 0, 1, 0, 1}, true, {255, 255, 255, 255}, true},
        {"solid, clipped at the edge", {100, 100, 500, 400}, false, {20, 220, 30, 255}, true},
        {"hanging off the surface",
         {-60.5f, -30.5f, 300, 200, 0, 1, 0, 1},
         true,
         {255, 255, 255, 255},
         false},
    };
    for (const ViewCase& view : kViews) {
        const Placement at = PlacementOf(view);
        for (const Case& c : cases) {
            Pair pair(view);
            ASSERT_TRUE(pair.device[0] && pair.device[1]);
            // A smooth, opaque gradient: nearest and linear sampling stay close on it.
            SDL_Surface* gradient = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
            auto* gp = static_cast<uint32_t*>(gradient->pixels);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    gp[y * 64 + x] = SDL_MapRGBA(gradient->format, Uint8(x * 4), Uint8(y * 8), 128, 255);
            auto texture = Texture::FromSurface(gradient);
            SDL_Texture* reference = SDL_CreateTextureFromSurface(pair.device[0], texture->Surface());
            SDL_SetTextureBlendMode(reference, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(reference, SDL_ScaleModeLinear);
            pair.Clear();
            ASSERT_TRUE(pair.software.Begin(pair.device[1], pair.surface[1], view.logicalW, view.logicalH));
            // The cases are laid out on 1080 x 1920: scaled to the view's logical size.
            const float fx = float(view.logicalW) / 1080.f, fy = float(view.logicalH) / 1920.f;
            eng::gfx::AxisQuad q = c.quad;
            q.left *= fx;
            q.right *= fx;
            q.top *= fy;
            q.bottom *= fy;
            const SDL_Rect clipRect{int(160 * fx), int(150 * fy), int(251 * fx), int(207 * fy)};
            // The corners as the renderer submitted them: bottom-left, bottom-right, top-right, top-left.
            const SDL_Vertex corners[4] = {{{q.left, q.bottom}, c.color, {q.uLeft, q.vBottom}},
                                           {{q.right, q.bottom}, c.color, {q.uRight, q.vBottom}},
                                           {{q.right, q.top}, c.color, {q.uRight, q.vTop}},
                                           {{q.left, q.top}, c.color, {q.uLeft, q.vTop}}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            const SDL_Rect* clip = c.clipped ? &clipRect : nullptr;
            SDL_RenderSetClipRect(pair.device[0], clip);
            SDL_RenderGeometry(pair.device[0], c.textured ? reference : nullptr, corners, 4, order, 6);
            ASSERT_TRUE(pair.software.Piece(c.textured ? texture.get() : nullptr, q, c.color, clip));
            SDL_RenderFlush(pair.device[0]);
            SDL_RenderFlush(pair.device[1]);

            // Output-pixel bounds of what is drawn: the piece, within the clip.
            float left = q.left, top = q.top, right = q.right, bottom = q.bottom;
            if (clip) {
                left = std::max(left, float(clip->x));
                top = std::max(top, float(clip->y));
                right = std::min(right, float(clip->x + clip->w));
                bottom = std::min(bottom, float(clip->y + clip->h));
            }
            const float x0 = at.x0 + left * at.scale, x1 = at.x0 + right * at.scale;
            const float y0 = at.y0 + top * at.scale, y1 = at.y0 + bottom * at.scale;
            // Nearest against linear sampling on the gradient; the two blends of a solid colour round apart.
            const int tolerance = c.textured ? 32 : 2;
            // Compared by the channels the target has (a window's surface has no alpha to compare).
            const SDL_PixelFormat* format = pair.surface[0]->format;
            int inside = 0, worst = 0, outsideDiffers = 0;
            for (int y = 0; y < view.outputH; ++y) {
                const auto* a = reinterpret_cast<const uint8_t*>(
                    static_cast<uint8_t*>(pair.surface[0]->pixels) + y * pair.surface[0]->pitch);
                const auto* b = reinterpret_cast<const uint8_t*>(
                    static_cast<uint8_t*>(pair.surface[1]->pixels) + y * pair.surface[1]->pitch);
                const float cy = float(y) + 0.5f;
                for (int x = 0; x < view.outputW; ++x) {
                    const float cx = float(x) + 0.5f;
                    const bool in = cx > x0 + 1.5f && cx < x1 - 1.5f && cy > y0 + 1.5f && cy < y1 - 1.5f;
                    const bool out = cx < x0 - 1.5f || cx > x1 + 1.5f || cy < y0 - 1.5f || cy > y1 + 1.5f;
                    int diff = 0;
                    for (Uint32 mask : {format->Rmask, format->Gmask, format->Bmask, format->Amask}) {
                        if (!mask) continue;
                        const int shift = __builtin_ctz(mask);
                        const int pa = int((reinterpret_cast<const uint32_t*>(a)[x] & mask) >> shift);
                        const int pb = int((reinterpret_cast<const uint32_t*>(b)[x] & mask) >> shift);
                        diff = std::max(diff, std::abs(pa - pb));
                    }
                    if (in) {
                        ++inside;
                        worst = std::max(worst, diff);
                    } else if (out && diff != 0) {
                        ++outsideDiffers;
                    }
                }
            }
            const std::string where = std::string(c.what) + ", view " + std::to_string(view.outputW) + "x" +
                                      std::to_string(view.outputH);
            EXPECT_GT(inside, 0) << where;
            EXPECT_LE(worst, tolerance) << where;
            EXPECT_EQ(outsideDiffers, 0) << where;
        }
    }
}

// A batch as the renderer builds it: items of 4-vertex quads (indices 0 1 2, 0 2 3), fans around a centre
// and loose triangles, vertex positions in logical px (y down), uv over the whole texture.
struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Corners walked from `start` (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left), clockwise or
    // not; uv mirrored per axis as asked; turned by `angle` radians about the centre.
    void Quad(SDL_FRect r, SDL_FRect uv, int start, bool clockwise, bool mirrorU, bool mirrorV, float angle,
              SDL_Color color) {
        const int base = int(vertices.size());
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, c = std::cos(angle), s = std::sin(angle);
        for (int k = 0; k < 4; ++k) {
            const int corner = (start + (clockwise ? k : 4 - k)) % 4;
            const float fx = corner == 1 || corner == 2 ? 1.f : 0.f, fy = corner >= 2 ? 1.f : 0.f;
            float px = r.x + fx * r.w, py = r.y + fy * r.h;
            if (angle != 0.f) {
                const float dx = px - cx, dy = py - cy;
                px = cx + dx * c - dy * s;
                py = cy + dx * s + dy * c;
            }
            const float u = uv.x + (mirrorU ? 1 - fx : fx) * uv.w, v = uv.y + (mirrorV ? 1 - fy : fy) * uv.h;
            vertices.push_back({{px, py}, color, {u, v}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    // A fan from the centre of `r` along its border, `amount` of the way round from the bottom middle
    // (landing on corners and edge middles exactly at quarter turns).
    void Fan(SDL_FRect r, float amount, SDL_Color color) {
        const int base = int(vertices.size());
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        auto add = [&](float x, float y) {
            vertices.push_back({{x, y}, color, {(x - r.x) / r.w, (y - r.y) / r.h}});
        };
        add(cx, cy);
        const SDL_FPoint path[] = {{cx, r.y + r.h},  {r.x, r.y + r.h},       {r.x, r.y},
                                   {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {cx, r.y + r.h}};
        const float lengths[] = {r.w / 2, r.h, r.w, r.h, r.w / 2};
        float left = amount * 2 * (r.w + r.h);
        add(path[0].x, path[0].y);
        for (int s = 0; s < 5 && left > 0; ++s) {
            const float t = std::min(1.f, left / lengths[s]);
            add(path[s].x + (path[s + 1].x - path[s].x) * t, path[s].y + (path[s + 1].y - path[s].y) * t);
            left -= lengths[s];
        }
        for (int k = 1; k + 1 < int(vertices.size()) - base; ++k)
            for (int j : {0, k, k + 1}) indices.push_back(base + j);
    }
    void Triangle(std::mt19937& random, float w, float h, SDL_Color color) {
        const int base = int(vertices.size());
        for (int k = 0; k < 3; ++k)
            vertices.push_back({{Uniform(random, -50, w), Uniform(random, -50, h)},
                                color,
                                {Uniform(random, 0, 1), Uniform(random, 0, 1)}});
        for (int k = 0; k < 3; ++k) indices.push_back(base + k);
    }
};

SDL_Color RandomColor(std::mt19937& random) {
    if (random() % 3 == 0) return {255, 255, 255, 255};
    return {static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
            static_cast<Uint8>(random() % 2 ? 255 : random())};
}

TEST(GfxSoftwareDraw, GeometryMatchesSdl) {
    std::mt19937 random(11);
    for (const ViewCase& view : kViews) {
        Pair pair(view);
        ASSERT_TRUE(pair.device[0] && pair.device[1]);
        NoiseTexture texture(pair, random, 97, 61);
        const float lw = float(view.logicalW), lh = float(view.logicalH);
        for (int i = 0; i < 160; ++i) {
            pair.Clear();
            ASSERT_TRUE(pair.software.Begin(pair.device[1], pair.surface[1], view.logicalW, view.logicalH))
                << "view " << view.outputW << "x" << view.outputH << " case " << i;
            Batch batch;
            const int items = 1 + int(random() % 5);
            for (int k = 0; k < items; ++k) {
                // Snapped positions meet exactly, as the renderer's axis-aligned quads do.
                SDL_FRect r{std::round(Uniform(random, -40, lw) * 4) / 4,
                            std::round(Uniform(random, -40, lh) * 4) / 4,
                            std::round(Uniform(random, 1, lw / 3) * 4) / 4,
                            std::round(Uniform(random, 1, lh / 3) * 4) / 4};
                SDL_FRect uv{Uniform(random, 0, 0.5f), Uniform(random, 0, 0.5f), Uniform(random, 0, 0.5f),
                             Uniform(random, 0, 0.5f)};
                if (random() % 4 == 0) uv.w = 0.3f / 97;  // less than a texel wide
                const SDL_Color color = RandomColor(random);
                switch (random() % 6) {
                    case 0:
                    case 1:
                        batch.Quad(r, uv, int(random() % 4), random() % 2, random() % 2, random() % 2, 0.f,
                                   color);
                        break;
                    case 2:
                        batch.Quad(r, uv, int(random() % 4), random() % 2, false, false,
                                   Uniform(random, -3, 3), color);
                        break;
                    case 3:  // overlapping copies of one quad, as particles pile up
                        for (int n = 0; n < 3; ++n) batch.Quad(r, uv, 3, true, false, false, 0.f, color);
                        break;
                    case 4:
                        batch.Fan(
                            r,
                            random() % 3 == 0 ? 0.25f * float(1 + random() % 4) : Uniform(random, 0.02f, 1),
                            color);
                        break;
                    default:
                        batch.Triangle(random, lw, lh, color);
                        break;
                }
            }
            SDL_Rect clipRect{int(random() % unsigned(view.logicalW)) - 50,
                              int(random() % unsigned(view.logicalH)) - 50, 1 + int(random() % 700),
                              1 + int(random() % 700)};
            const SDL_Rect* clip = i % 3 == 0 ? &clipRect : nullptr;
            const bool textured = i % 2 == 0;
            SDL_Texture* t0 = textured ? texture.device[0] : nullptr;
            SDL_Texture* t1 = textured ? texture.device[1] : nullptr;
            const int nv = int(batch.vertices.size()), ni = int(batch.indices.size());

            SDL_RenderSetClipRect(pair.device[0], clip);
            SDL_RenderGeometry(pair.device[0], t0, batch.vertices.data(), nv, batch.indices.data(), ni);
            // The renderer's batches are all of patterns mirrored here: none is handed back to SDL.
            ASSERT_TRUE(pair.software.Geometry(t1, textured ? texture.pixels.get() : nullptr, batch.vertices,
                                               batch.indices, clip));
            // The textures' own modulation may be left set by SDL's rectangles: both sides start afresh.
            for (SDL_Texture* t : texture.device) {
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
            }
            ASSERT_EQ(pair.Differences(), 0)
                << "view " << view.outputW << "x" << view.outputH << " batch " << i << " (" << items
                << " items, textured " << textured << ", clip " << (clip != nullptr) << ")";
        }
    }
}

TEST(GfxSoftwareDraw, DeclinesOutputsItDoesNotMirror) {
    const ViewCase view{270, 480, 270, 480};
    Pair pair(view);
    EXPECT_TRUE(pair.software.Begin(pair.device[1], pair.surface[1], 270, 480));
    // Told another logical size than the device has, or a surface it cannot be drawing into.
    EXPECT_FALSE(pair.software.Begin(pair.device[1], pair.surface[1], 1080, 1920));
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(pair.software.Begin(pair.device[1], other, 270, 480));
    SDL_FreeSurface(other);
    SDL_RenderSetIntegerScale(pair.device[1], SDL_TRUE);
    EXPECT_FALSE(pair.software.Begin(pair.device[1], pair.surface[1], 270, 480));
    // After a refusal nothing is drawn here: the caller draws through SDL.
    std::mt19937 random(3);
    NoiseTexture texture(pair, random, 8, 8);
    EXPECT_FALSE(pair.software.Copy(texture.device[1], *texture.pixels, {0, 0, 8, 8}, {0, 0, 30, 30},
                                    {255, 255, 255, 255}, SDL_FLIP_NONE, nullptr));
}

// On a window the software renderer draws into the window's surface: what goes through SoftwareDraw
// must land there (read back through SDL), and a steady frame allocates nothing there either.
TEST(GfxSoftwareDraw, OnAWindowItDrawsIntoTheWindowsSurface) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("software", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    {
        eng::gfx::Renderer renderer;
        eng::gfx::Renderer::Options options;
        options.window = window;
        options.backend = eng::gfx::Renderer::Backend::Software;
        options.clearColor = eng::Color::Black();
        std::string error;
        ASSERT_TRUE(renderer.Open(options, &error)) << error;
        auto red = gfx_test::SolidSprite(gfx_test::kRed, 8, 8);
        const eng::gfx::Vertex triangle[3] = {{{600, 200}, {}, {0, 1, 0, 0.5f}},
                                              {{1000, 200}, {}, {0, 1, 0, 0.5f}},
                                              {{800, 600}, {}, {0, 1, 0, 0.5f}}};
        const uint16_t order[3] = {0, 1, 2};
        auto frame = [&] {
            // A scaled copy (400 logical px onto 100 pixels), a flipped one and a blended solid triangle.
            renderer.SubmitSpriteRect(*red, {}, {100, 1000, 400, 400}, eng::Color::White(), {},
                                      eng::gfx::Space::Screen);
            renderer.SubmitSprite(*red, eng::Affine2::TRS({800, 1500}, 0.f, {50, 50}), red->WorldSize(),
                                  eng::Color::White(), true, false, {}, eng::gfx::Space::Screen);
            renderer.SubmitTriangles(nullptr, triangle, order, {}, eng::gfx::Space::Screen);
            renderer.OnRender();
        };
        frame();
        frame();
        const bool counting = testing_support::AllocationCounter::Available();
        if (counting) testing_support::AllocationCounter::Start();
        frame();
        if (counting) {
            EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
        }
        eng::gfx::Image image;
        ASSERT_TRUE(renderer.ReadFrame(image, &error)) << error;
        ASSERT_EQ(image.width, 270);
        // Output pixels, y down: the rect covers x 25..125, y 95..195; the flipped sprite sits around
        // (200, 105); the triangle around (200, 400), green blended half over black.
        EXPECT_EQ(image.At(75, 145), gfx_test::kRed);
        EXPECT_EQ(image.At(200, 105), gfx_test::kRed);
        const uint32_t green = image.At(200, 400);
        EXPECT_EQ(green >> 24, 0u);
        EXPECT_NEAR(double((green >> 16) & 0xFF), 128.0, 2.0);
        renderer.Close();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
