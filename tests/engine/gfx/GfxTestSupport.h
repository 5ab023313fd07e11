#pragma once
// Small helpers for the renderer tests: an offscreen renderer, solid-colour sprites and pixel probes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace gfx_test {

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kBlack = 0x000000FF;

inline eng::Color ToColor(uint32_t rgba) {
    return {((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f, ((rgba >> 8) & 0xFF) / 255.f,
            (rgba & 0xFF) / 255.f};
}

// An open offscreen renderer whose logical view equals its output (one logical px = one pixel).
struct Offscreen {
    explicit Offscreen(int width = 64, int height = 64) {
        eng::gfx::Renderer::Options o;
        o.offscreenWidth = width;
        o.offscreenHeight = height;
        o.logicalWidth = width;
        o.logicalHeight = height;
        o.clearColor = eng::Color::Black();
        std::string error;
        opened = renderer.Open(o, &error);
        EXPECT_TRUE(opened) << error;
    }
    // Renders the submitted frame and reads it back.
    eng::gfx::Image Frame() {
        renderer.OnRender();
        eng::gfx::Image image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, &error)) << error;
        return image;
    }
    eng::gfx::Renderer renderer;
    bool opened = false;
};

// Pixel at logical (x, y) with y up, as the draw calls see it.
inline uint32_t PixelAtScreen(const eng::gfx::Image& image, int x, int yUp) {
    return image.At(x, image.height - 1 - yUp);
}

// A w x h sprite of one colour, pivot in the centre, 1 px per unit unless said otherwise.
inline std::shared_ptr<eng::gfx::Sprite> SolidSprite(uint32_t rgba, int w = 4, int h = 4, float ppu = 1.f) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
    auto sprite = std::make_shared<eng::gfx::Sprite>();
    sprite->texture = eng::gfx::Texture::FromSurface(s);
    sprite->source = {0, 0, w, h};
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

// Counts pixels that differ from `background`.
inline int CountNot(const eng::gfx::Image& image, uint32_t background) {
    int n = 0;
    for (uint32_t p : image.pixels) n += p != background;
    return n;
}

}  // namespace gfx_test
