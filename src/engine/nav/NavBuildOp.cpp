#include "engine/nav/NavBuildOp.h"

#include <utility>

namespace eng::nav {

void NavBuildOp::Complete(bool succeeded, std::string error) {
    if (done_) return;  // the first outcome sticks (e.g. superseded, then the mesh is destroyed)
    done_ = true;
    succeeded_ = succeeded;
    error_ = std::move(error);
}

}  // namespace eng::nav
