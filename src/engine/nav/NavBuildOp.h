#pragma once
// The pending result of NavMesh::StartRebuild. It completes on the frame thread, inside
// NavMesh::Poll (never inside StartRebuild), so a routine can `co_await` it.
#include <string>

#include "engine/core/AsyncOp.h"

namespace eng::nav {

class NavBuildOp final : public AsyncOp {
  public:
    bool IsDone() const override { return done_; }
    // Meaningful once done: true when the new mesh is in place and queries answer.
    bool Succeeded() const { return succeeded_; }
    // Why the build failed ("superseded", a bad polygon, ...); empty while pending or on success.
    const std::string& Error() const { return error_; }

  private:
    friend class NavMesh;
    NavBuildOp() = default;
    void Complete(bool succeeded, std::string error);

    bool done_ = false;
    bool succeeded_ = false;
    std::string error_;
};

}  // namespace eng::nav
