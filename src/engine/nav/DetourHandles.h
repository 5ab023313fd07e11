#pragma once
// Owning handles for Detour objects, so the public headers need no Detour include.
#include <memory>

class dtNavMesh;
class dtNavMeshQuery;

namespace eng::nav {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

}  // namespace eng::nav
