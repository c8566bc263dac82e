/*
 * Runs a plane split on a worker thread. Each Start moves the hull or mesh into the closure given
 * to std::async, and Take hands the result back through the future.
 */
#include "platform/geometry/slice_task.hpp"

#include <chrono>

namespace engine::geometry {

SliceTask SliceTask::Start(Hull hull, Vec3 point, Vec3 normal, bool fill_cut, CapStyle cap) {
  SliceTask task;
  // The future of an async launch blocks in its destructor, so dropping or overwriting an
  // unfinished task waits for the split.
  task.future_ = std::async(std::launch::async, [h = std::move(hull), point, normal, fill_cut, cap] {
    return SplitHull(h, point, normal, fill_cut, cap);
  });
  return task;
}

SliceTask SliceTask::Start(MeshData mesh, HullKind kind, Vec3 point, Vec3 normal, bool fill_cut, CapStyle cap) {
  SliceTask task;
  task.future_ = std::async(std::launch::async, [m = std::move(mesh), kind, point, normal, fill_cut, cap] {
    return SplitHull(Hull::FromMesh(m, kind), point, normal, fill_cut, cap);
  });
  return task;
}

bool SliceTask::Ready() const {
  // Waiting on a future without state is undefined, so valid() is tested first.
  return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// get() empties the future, so a second Take returns a default result with status kEmpty.
SplitResult SliceTask::Take() { return future_.valid() ? future_.get() : SplitResult{}; }

}  // namespace engine::geometry
