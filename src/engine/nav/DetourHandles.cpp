/*
 * Frees Detour meshes and queries with Detour's own free functions, where its full headers are
 * included.
 */
#include "engine/nav/DetourHandles.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng::nav {

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

}  // namespace eng::nav
