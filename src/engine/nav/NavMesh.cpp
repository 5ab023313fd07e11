/*
 * Runs each navmesh build on its own thread and hands the result to the frame thread. StartRebuild
 * parks a still pending job in the superseded list and starts a new one; the worker writes only to
 * its own job and sets `finished` last. Poll joins finished threads and then moves the loaded mesh
 * into the state, so the frame thread reads a job's result only after its thread has ended.
 */
#include "engine/nav/NavMesh.h"

// The rebuild lifecycle: worker threads, adoption in Poll, supersede and cancel.

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshState.h"

namespace eng::nav {
namespace {

// Leaves either job.loaded or job.error set. Exceptions are turned into an error here, because one
// that escaped a thread function would terminate the program.
void BuildOnWorker(NavBuildJob& job, const NavBuildInput& input) {
    try {
        NavMeshBuildResult built = BuildDetourMesh(input, job.cancel);
        if (!built.mesh) {
            job.error = std::move(built.error);
            return;
        }
        auto loaded = std::make_unique<LoadedNavMesh>();
        loaded->query.reset(dtAllocNavMeshQuery());
        if (!loaded->query || dtStatusFailed(loaded->query->init(built.mesh.get(), kMaxSearchNodes))) {
            job.error = "out of memory for the navmesh query";
            return;
        }
        // The const cast picks Detour's public getTile overload. The build makes a single tile, so
        // tile 0 holds the bounds of the whole mesh.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*built.mesh).getTile(0);
        for (int i = 0; i < 3; ++i) {
            loaded->bmin[i] = tile->header->bmin[i];
            loaded->bmax[i] = tile->header->bmax[i];
        }
        // The query keeps the raw mesh address from init; moving the unique_ptr does not change
        // it.
        loaded->mesh = std::move(built.mesh);
        job.loaded = std::move(loaded);
    } catch (const std::exception& e) {
        job.error = e.what();
    }
}

void JoinAll(std::vector<std::unique_ptr<NavBuildJob>>& jobs) {
    for (auto& job : jobs)
        if (job->worker.joinable()) job->worker.join();
    jobs.clear();
}

}  // namespace

NavMesh::NavMesh() : state_(std::make_unique<State>()) {}

// Workers hold raw pointers to their jobs, so each thread must end before the state is freed.
// Superseded jobs had their cancel flag set in StartRebuild.
NavMesh::~NavMesh() {
    if (NavBuildJob* job = state_->pending.get()) {
        job->cancel.store(true);
        job->op->Complete(false, "cancelled");
        if (job->worker.joinable()) job->worker.join();
    }
    JoinAll(state_->superseded);
}

std::shared_ptr<NavBuildOp> NavMesh::StartRebuild(NavBuildInput input) {
    State& s = *state_;
    s.loaded.reset();  // queries fail until the new mesh is adopted
    if (s.pending) {
        s.pending->cancel.store(true);
        s.pending->op->Complete(false, "superseded");
        // Parked, not joined, so that the caller does not wait for the old build to notice its
        // cancel flag.
        s.superseded.push_back(std::move(s.pending));
    }
    auto job = std::make_unique<NavBuildJob>();
    job->op = std::shared_ptr<NavBuildOp>(new NavBuildOp());
    NavBuildJob* worker = job.get();  // owned by the state until the thread is joined
    try {
        job->worker = std::thread([worker, input = std::move(input)] {
            BuildOnWorker(*worker, input);
            worker->finished.store(true, std::memory_order_release);
        });
    } catch (const std::exception& e) {
        // Handled like a failed build: the op still completes in Poll, not here.
        job->error = std::string("could not start the build thread: ") + e.what();
        job->finished.store(true, std::memory_order_release);
    }
    s.pending = std::move(job);
    return s.pending->op;
}

void NavMesh::Poll() {
    State& s = *state_;
    for (size_t i = 0; i < s.superseded.size();) {
        if (s.superseded[i]->finished.load(std::memory_order_acquire)) {
            s.superseded[i]->worker.join();
            s.superseded.erase(s.superseded.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (!s.pending) return;
    // On a virtual clock (tests, the play-test driver, --fast) frames take no real time, so when the
    // build ends must not depend on the machine's speed: the first Poll after StartRebuild waits for it.
    const Engine* engine = Engine::Instance();
    const bool virtualClock = engine && engine->GetOptions().virtualClock;
    if (!virtualClock && !s.pending->finished.load(std::memory_order_acquire)) return;
    std::unique_ptr<NavBuildJob> job = std::move(s.pending);
    // On a virtual clock this join is the wait for the build.
    if (job->worker.joinable()) job->worker.join();
    if (job->loaded) {
        s.loaded = std::move(job->loaded);
        job->op->Complete(true, {});
    } else {
        Log::Errorf("Navmesh build failed: {}", job->error);
        job->op->Complete(false, std::move(job->error));
    }
}

bool NavMesh::IsReady() const {
    return state_->loaded != nullptr;
}

}  // namespace eng::nav
