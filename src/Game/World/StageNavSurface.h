#pragma once
// StageNavSurface: the game scene's navigation surface. The mode rebuilds it from each stage that
// arrives; customers and workers query its mesh for their paths. One per game scene.
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

class StageNavSurface : public eng::Component {
  public:
    const eng::nav::NavMesh& Mesh() const { return mesh; }
    eng::nav::NavMesh& Mesh() { return mesh; }

  protected:
    void Awake() override;
    void Update() override { mesh.Poll(); }
    void OnDestroy() override;

  private:
    eng::nav::NavMesh mesh;
};

// The mesh of the game scene's surface; null when no game scene is loaded. Queries fail until a
// stage's mesh has been built.
const eng::nav::NavMesh* StageNavMesh();
