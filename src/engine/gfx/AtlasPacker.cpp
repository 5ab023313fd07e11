/*
 * Sorts rectangles tallest first and sets them left to right in rows, opening a new row when the
 * width runs out and a new page when the height does. Places are written back by input index, so
 * the sorting stays hidden from the caller. Pages share one width, while each height grows only as
 * far as its contents reach.
 */
#include "engine/gfx/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace eng::gfx {

PackResult PackShelves(const std::vector<std::pair<int, int>>& sizes, int maxPageSize, int padding) {
    PackResult result;
    result.places.resize(sizes.size());
    if (sizes.empty()) return result;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Equal heights fall back to input order, which makes the layout repeatable.
        return sizes[a].second != sizes[b].second ? sizes[a].second > sizes[b].second : a < b;
    });

    long long area = 0;
    int widest = 0;
    for (auto [w, h] : sizes) {
        area += static_cast<long long>(w + padding) * (h + padding);
        widest = std::max(widest, w + 2 * padding);
    }
    // Doubles until a square page would hold the padded area: for 10000 px, 64 gives 4096 and 128
    // gives 16384, so it stops at 128.
    int pageWidth = 64;
    while (pageWidth < maxPageSize && static_cast<long long>(pageWidth) * pageWidth < area) pageWidth *= 2;
    // A rectangle wider than that widens the pages, even past maxPageSize.
    pageWidth = std::max(pageWidth, widest);

    int x = padding, y = padding, shelfHeight = 0;
    result.pages.push_back({pageWidth, 0});
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        if (x + w + padding > pageWidth) {  // next shelf
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        // On a page's first shelf an overtall rectangle stays put, since a fresh page would offer
        // no more room.
        if (y + h + padding > maxPageSize && y > padding) {  // next page
            result.pages.push_back({pageWidth, 0});
            x = padding;
            y = padding;
            shelfHeight = 0;
        }
        const int page = static_cast<int>(result.pages.size()) - 1;
        result.places[i] = {page, x, y};
        x += w + padding;
        shelfHeight = std::max(shelfHeight, h);
        result.pages[page].height = std::max(result.pages[page].height, y + h + padding);
    }
    return result;
}

}  // namespace eng::gfx
