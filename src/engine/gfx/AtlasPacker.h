#pragma once
// Packs rectangles into pages with shelves (rows of similar height): good enough for a few dozen
// rasterised sprites, and keeps an atlas to one texture so its sprites batch. Internal to gfx.
#include <vector>

namespace eng::gfx {

struct PackedRect {
    int page = 0;
    int x = 0, y = 0;  // top-left, pixels
};

struct PackResult {
    std::vector<PackedRect> places;  // same order as the input sizes
    struct Page {
        int width = 0, height = 0;
    };
    std::vector<Page> pages;
};

// sizes: (w, h) pairs in pixels; `padding` px of empty space around each.
PackResult PackShelves(const std::vector<std::pair<int, int>>& sizes, int maxPageSize = 2048,
                       int padding = 2);

}  // namespace eng::gfx
