/*
 * Builds a navigation mesh from the stage's area, waits for it, and then asks it two kinds of
 * question: whether the walk points lie on it and connect, and how long the dish runs are. The
 * mesh is local to CheckWalkable and is handed to CheckDishRuns last, after the points have been
 * reported. One corner buffer is reused by successive path queries in each function, so its
 * contents belong to the latest query only.
 */
#include "validate-content/StageNavCheck.h"

#include <chrono>
#include <memory>
#include <thread>
#include "Game/World/StageNavArea.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace content {

namespace {

constexpr float kOnMesh = 0.1f;    // a point this near the mesh stands on it
constexpr float kReached = 0.15f;  // a path ending this near its target has reached it
constexpr auto kBuildLimit = std::chrono::seconds(60);

// The object's path below the stage root ("Facilities/Rack_1/Spot_0").
std::string PathOf(const eng::SceneObject& object, const eng::SceneObject& root) {
    std::string path = object.Name();
    // Climbs from the object and puts each parent's name in front: Spot_0, then Rack_1/Spot_0,
    // then Facilities/Rack_1/Spot_0. It stops before the root, whose own name is left out.
    for (const eng::Transform* t = object.GetTransform().Parent(); t && &t->GetSceneObject() != &root;
         t = t->Parent())
        path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

std::string Where(eng::Vec2 p) {
    return fmt::format("[{:.2f}, {:.2f}]", p.x, p.y);
}

eng::Vec2 PlanarOf(const eng::SceneObject& object) {
    return object.GetTransform().Position().xy();
}

// Sums the straight pieces between corners: (0,0), (3,0), (3,4) gives 3 + 4 = 7. No corner or a
// single one gives 0.
float LengthOf(const std::vector<eng::Vec2>& corners) {
    float length = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) length += eng::Vec2::Distance(corners[i - 1], corners[i]);
    return length;
}

void CheckDishRuns(const eng::nav::NavMesh& mesh, const eng::SceneObject& root,
                   const std::vector<DishRun>& runs, const std::string& file, Reporter& r) {
    std::vector<eng::Vec2> corners;
    for (const DishRun& run : runs) {
        const eng::Vec2 to = PlanarOf(*run.drop);
        // corners.back() is read only once FindPath has succeeded. A path that stops short is
        // skipped, since its length would not be that of the whole run.
        if (!mesh.FindPath(PlanarOf(*run.pickup), to, corners) ||
            eng::Vec2::Distance(corners.back(), to) > kReached)
            continue;
        const float length = LengthOf(corners);
        // A walk of exactly the longest length still passes.
        if (length <= run.longest) continue;
        r.Add(fmt::format(
            "{}: stage {}: {}'s dishes walk {:.2f} to {} ({} to {}): a transport worker at its base speed "
            "with a full load walks at most {:.2f} before its drop watch ends and sends the dishes to the "
            "trash can",
            file, run.stage, run.station, length, run.rack, PathOf(*run.pickup, root),
            PathOf(*run.drop, root), run.longest));
    }
}

}  // namespace

void CheckWalkable(const StageNavArea& area, const eng::SceneObject& root,
                   const std::vector<WalkPoint>& points, const std::vector<DishRun>& dishRuns,
                   const std::string& file, Reporter& r) {
    eng::nav::NavMesh mesh;
    const std::shared_ptr<eng::nav::NavBuildOp> build = mesh.StartRebuild(area.BuildInput());
    const auto limit = std::chrono::steady_clock::now() + kBuildLimit;
    // The build runs on its own thread; Poll adopts it.
    while (!build->IsDone() && std::chrono::steady_clock::now() < limit) {
        mesh.Poll();
        // The short sleep keeps the wait from spinning on a core; it is skipped once the build is
        // done.
        if (!build->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Two failures share this branch: a build still unfinished at the limit, which has no error to
    // quote, and one that finished without success. Every check below queries the mesh, so none
    // can run.
    if (!build->IsDone() || !build->Succeeded()) {
        r.Add(fmt::format("{}: the navigation mesh of its StageNavArea does not build: {}", file,
                          build->IsDone() ? build->Error() : "it took longer than a minute"));
        return;
    }
    const WalkPoint* from = nullptr;
    std::vector<eng::Vec2> corners;
    for (const WalkPoint& point : points) {
        const eng::Vec2 p = point.object->GetTransform().Position().xy();
        const std::string name =
            fmt::format("{} ({}) at {}", PathOf(*point.object, root), point.what, Where(p));
        // Tested before a start is chosen, so a point off the mesh never becomes the start. With A
        // off the mesh and B and C on it, A is reported, B becomes the start and C is tried from
        // B.
        if (!mesh.IsOnMesh(p, kOnMesh)) {
            r.Add(fmt::format("{}: {} is off the navigation mesh", file, name));
            continue;
        }
        if (!from) {
            from = &point;
            continue;
        }
        const eng::Vec2 start = from->object->GetTransform().Position().xy();
        // A found path may still end short of the point, so its last corner is compared with the
        // target as well. When there are corners, the message tells where the way ends.
        if (!mesh.FindPath(start, p, corners) || eng::Vec2::Distance(corners.back(), p) > kReached)
            r.Add(fmt::format("{}: {} cannot be reached from {}{}", file, name, PathOf(*from->object, root),
                              corners.empty() ? "" : " (the way ends at " + Where(corners.back()) + ")"));
    }
    CheckDishRuns(mesh, root, dishRuns, file, r);
}

}  // namespace content
