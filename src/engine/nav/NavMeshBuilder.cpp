/*
 * Turns floor polygons and boxes into a Detour mesh in one pass. The polygons become triangles,
 * which Recast rasterises into a grid; boxes are cut out, the rest is shrunk by the agent radius,
 * and what remains is split into regions, traced as contours and packed into convex polygons for
 * Detour. Each stage reads the output of the one before, so their order matters. A failing stage
 * returns at once with a null mesh and a message, and unique_ptr handles free the intermediate
 * Recast objects.
 */
#include "engine/nav/NavMeshBuilder.h"

// Sections: input checks · Recast context and handles · the build pipeline.

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/nav/PolygonTriangulation.h"

namespace eng::nav {
namespace {

// The floor is flat at height 0; Recast only needs a thin slab around it.
constexpr float kFloorHalfThickness = 1.f;  // world units
constexpr float kCellHeight = 0.1f;         // world units
constexpr int kWalkableHeightCells = 3;     // nothing stands above the floor, so any value >= 3 works
// In cells of kCellHeight, so 0.1 world units.
constexpr int kWalkableClimbCells = 1;
// A stage is about 30 x 20 world units; this bound only stops absurd input from eating memory.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// Islands smaller than this are dropped, regions smaller than the merge size are merged (world units²).
constexpr float kMinIslandArea = 0.25f;
constexpr float kMergeRegionArea = 4.f;
// How far a simplified contour may stray from the traced cell border: at cell size 0.1 that is
// 0.13 world units. Larger values give fewer polygons but cut corners more.
constexpr float kContourMaxErrorCells = 1.3f;
constexpr unsigned short kWalkableFlag = 1;  // the default query filter accepts any set flag

// ---- input checks ----

std::string CheckSettings(const NavBuildInput& in) {
    // An empty string means the settings passed. NaN compares false with everything, so the sign
    // test alone would let it through; isfinite catches it.
    if (!std::isfinite(in.agentRadius) || in.agentRadius <= 0.f)
        return fmt::format("agent radius must be positive (got {})", in.agentRadius);
    if (!std::isfinite(in.cellSize) || in.cellSize <= 0.f)
        return fmt::format("cell size must be positive (got {})", in.cellSize);
    if (std::ceil(in.agentRadius / in.cellSize) > 254.f)
        return fmt::format("agent radius {} is too large for cell size {}", in.agentRadius, in.cellSize);
    if (in.walkable.empty()) return "no walkable polygons";
    for (size_t i = 0; i < in.obstacles.size(); ++i) {
        const NavObstacle& o = in.obstacles[i];
        if (!std::isfinite(o.center.x) || !std::isfinite(o.center.y) || !std::isfinite(o.rotationDegrees) ||
            !std::isfinite(o.size.x) || !std::isfinite(o.size.y))
            return fmt::format("obstacle {} has a non-finite value", i);
        // The index in the message is the obstacle's position in the input list.
        if (o.size.x <= 0.f || o.size.y <= 0.f) return fmt::format("obstacle {} has a non-positive size", i);
    }
    return {};
}

// Plane (x, y) → Recast ground (x, 0, y).
struct FloorTriangles {
    std::vector<float> verts;  // (x, 0, y) triples
    // Three indices into verts per triangle, counted over all polygons together.
    std::vector<int> tris;
};

// Appends each polygon's points and triangles to one shared list, shifting its local indices by
// the points already there: after a first polygon of 4 points, local index 2 of the second becomes
// 6. Overlapping polygons are not merged here; they fall into the same grid cells when rasterised.
// Stops at the first polygon that cannot be triangulated and names its index.
std::string Triangulate(const NavBuildInput& in, FloorTriangles& out) {
    std::vector<int> local;
    for (size_t i = 0; i < in.walkable.size(); ++i) {
        const auto& polygon = in.walkable[i];
        local.clear();
        if (std::string why = TriangulatePolygon(polygon, local); !why.empty())
            return fmt::format("walkable polygon {} {}", i, why);
        const int base = static_cast<int>(out.verts.size() / 3);
        for (const Vec2& p : polygon) out.verts.insert(out.verts.end(), {p.x, 0.f, p.y});
        for (int index : local) out.tris.push_back(base + index);
    }
    return {};
}

// ---- Recast context and handles ----

// Keeps Recast's first error so the failure says what went wrong.
class BuildContext final : public rcContext {
  public:
    // The base constructor's true turns on logging, which doLog needs, and timing, which is
    // switched off again.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Only the first error is kept, since later ones may just follow from it. The text is
        // copied because msg belongs to the caller.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// These deleters pair each rcAlloc call with its rcFree function, so every early return in the
// pipeline releases what was built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

NavMeshBuildResult Fail(std::string error) {
    return {nullptr, std::move(error)};
}

// Adds Recast's own message when it logged one; otherwise only the stage is named, as in "regions
// failed".
NavMeshBuildResult RecastFail(const BuildContext& ctx, const char* stage) {
    if (ctx.firstError.empty()) return Fail(fmt::format("{} failed", stage));
    return Fail(fmt::format("{} failed: {}", stage, ctx.firstError));
}

// Marks the cells under a rotated box as unwalkable. The corners are turned counter-clockwise
// about the centre: a 2 x 1 box at (5, 5) turned by 90 degrees has its local corner (1, -0.5) land
// on (5.5, 6). Plane y goes into Recast's z, and the height range spans the whole slab so that the
// floor is always inside it.
void CarveObstacle(rcContext& ctx, const NavObstacle& o, const float* bmin, const float* bmax,
                   rcCompactHeightfield& chf) {
    const float rad = o.rotationDegrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 half = o.size * 0.5f;
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    float verts[12];
    for (int i = 0; i < 4; ++i) {
        verts[i * 3 + 0] = o.center.x + local[i].x * c - local[i].y * s;
        verts[i * 3 + 1] = 0.f;
        verts[i * 3 + 2] = o.center.y + local[i].x * s + local[i].y * c;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, bmin[1], bmax[1], RC_NULL_AREA, chf);
}

}  // namespace

// ---- the build pipeline ----

NavMeshBuildResult BuildDetourMesh(const NavBuildInput& in, const std::atomic<bool>& cancel) {
    if (std::string why = CheckSettings(in); !why.empty()) return Fail(std::move(why));
    FloorTriangles floor;
    if (std::string why = Triangulate(in, floor); !why.empty()) return Fail(std::move(why));

    const float cs = in.cellSize;
    float bmin[3], bmax[3];
    const int vertCount = static_cast<int>(floor.verts.size() / 3);
    rcCalcBounds(floor.verts.data(), vertCount, bmin, bmax);
    // All floor points have height 0, so the computed bounds are flat; this gives the grid some
    // height.
    bmin[1] = -kFloorHalfThickness;
    bmax[1] = kFloorHalfThickness;
    // Counted in floating point before rcCalcGridSize converts to int, so that huge extents cannot
    // overflow the check. A 30 x 20 floor at cell size 0.1 gives 300 x 200 = 60,000 cells, far
    // below the limit of 16,777,216.
    const double cellsX = std::ceil((bmax[0] - bmin[0]) / cs), cellsY = std::ceil((bmax[2] - bmin[2]) / cs);
    if (cellsX * cellsY > static_cast<double>(kMaxGridCells))
        return Fail(fmt::format("walkable area {} x {} is too large for cell size {}", bmax[0] - bmin[0],
                                bmax[2] - bmin[2], cs));
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, kCellHeight))
        return RecastFail(ctx, "heightfield");
    const int triCount = static_cast<int>(floor.tris.size() / 3);
    // Every triangle is marked walkable outright: a flat floor needs no slope test, and so the
    // winding of the triangles does not matter.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, floor.verts.data(), vertCount, floor.tris.data(), areas.data(), triCount,
                              *solid, kWalkableClimbCells))
        return RecastFail(ctx, "rasterisation");
    if (cancel.load()) return Fail("cancelled");

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, kWalkableHeightCells, kWalkableClimbCells, *solid, *open))
        return RecastFail(ctx, "compact heightfield");
    // The compact heightfield replaces it from here on, so its memory can go early.
    solid.reset();
    // Obstacles first, so that the erosion keeps the agent radius from them as from the floor edges.
    for (const NavObstacle& o : in.obstacles) CarveObstacle(ctx, o, bmin, bmax, *open);
    // Rounded up, so that the grid never keeps less than the asked distance: radius 0.4 at cell
    // size 0.1 gives 4 cells, 0.45 gives 5.
    const int radiusCells = static_cast<int>(std::ceil(in.agentRadius / cs));
    if (!rcErodeWalkableArea(&ctx, radiusCells, *open)) return RecastFail(ctx, "erosion");
    // rcBuildRegions needs this field, and it must be computed after the erosion because it
    // measures distances to the edges of the area that is left.
    if (!rcBuildDistanceField(&ctx, *open)) return RecastFail(ctx, "distance field");
    // Recast wants these sizes in cells, so world areas are divided by the area of one cell: at
    // cell size 0.125 the island limit is 16 cells and the merge limit 256. They apply to the
    // floor after erosion, not to the input polygons.
    const int minRegion = static_cast<int>(kMinIslandArea / (cs * cs));
    const int mergeRegion = static_cast<int>(kMergeRegionArea / (cs * cs));
    // The 0 is the border size: a single tile has no neighbours to overlap with.
    if (!rcBuildRegions(&ctx, *open, 0, minRegion, mergeRegion)) return RecastFail(ctx, "regions");
    if (cancel.load()) return Fail("cancelled");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    // The 0 turns off the splitting of long border edges.
    if (!contours || !rcBuildContours(&ctx, *open, kContourMaxErrorCells, 0, *contours))
        return RecastFail(ctx, "contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    // Detour's own vertex limit per polygon, so that the polygons can be packed without another
    // split.
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys))
        return RecastFail(ctx, "polygon mesh");
    // Recast does not treat an empty result as an error, so it is caught here. A strip 0.6 wide
    // with agent radius 0.4 ends this way, as both sides erode past its middle.
    if (polys->npolys == 0)
        return Fail(
            fmt::format("nothing is walkable once agents keep {} from edges and obstacles", in.agentRadius));
    // Recast leaves the flags at zero, and the default query filter would skip such polygons.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    if (cancel.load()) return Fail("cancelled");

    // Zeroed, so that the fields not set below, such as the detail mesh and off-mesh links, count
    // as absent.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    // No detail mesh: the floor is flat, and Detour then triangulates the polygons itself.
    params.walkableHeight = kWalkableHeightCells * kCellHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = kWalkableClimbCells * kCellHeight;
    // The polygon vertices are grid coordinates counted from this minimum corner; Detour turns
    // them back into world units with cs and ch.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = kCellHeight;
    // The tree lets queries find polygons near a point without testing each one.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail(fmt::format("packing {} polygons for Detour failed", polys->npolys));

    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        // Until init succeeds the data block still belongs to this function, so both failure paths
        // free it by hand.
        dtFree(data);
        return Fail("out of memory for the navmesh");
    }
    // With DT_TILE_FREE_DATA a successful init hands the block to the mesh, which frees it
    // together with the tile; freeing it here as well would be a double free.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("Detour rejected the navmesh data");
    }
    return {std::move(mesh), {}};
}

}  // namespace eng::nav
