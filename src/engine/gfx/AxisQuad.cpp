#include "engine/gfx/AxisQuad.h"

#include "engine/gfx/DrawList.h"

namespace eng::gfx {

bool FindAxisQuad(const ItemVertex* v, const Vec2* p, AxisQuad& out) {
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // Corners 0 and 2 are opposite (the shared diagonal); 1 and 3 are the other two, either way round.
    const Vec2 a = p[0], c = p[2];
    if (a.x == c.x || a.y == c.y) return false;
    const bool oneThenThree = p[1].x == a.x && p[1].y == c.y && p[3].x == c.x && p[3].y == a.y;
    const bool threeThenOne = p[3].x == a.x && p[3].y == c.y && p[1].x == c.x && p[1].y == a.y;
    if (!oneThenThree && !threeThenOne) return false;
    // uv follows x along the edges of equal x, and y along the edges of equal y.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (p[i].x == p[j].x && v[i].uv.x != v[j].uv.x) return false;
            if (p[i].y == p[j].y && v[i].uv.y != v[j].uv.y) return false;
        }
    }
    const bool aLeft = a.x < c.x, aTop = a.y < c.y;
    out.left = aLeft ? a.x : c.x;
    out.right = aLeft ? c.x : a.x;
    out.top = aTop ? a.y : c.y;
    out.bottom = aTop ? c.y : a.y;
    out.uLeft = aLeft ? v[0].uv.x : v[2].uv.x;
    out.uRight = aLeft ? v[2].uv.x : v[0].uv.x;
    out.vTop = aTop ? v[0].uv.y : v[2].uv.y;
    out.vBottom = aTop ? v[2].uv.y : v[0].uv.y;
    return true;
}

}  // namespace eng::gfx
