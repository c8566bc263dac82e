// SliceTask: one plane split run on a worker thread. The frame thread starts
// it with its own copy of the hull and later polls it; nothing is shared
// while it runs, so no lock is needed.
#pragma once

#include "platform/geometry/plane_split.hpp"

#include <future>

namespace engine::geometry {

class SliceTask {
 public:
  SliceTask() = default;
  /// Starts splitting `hull` by the plane through `point` with `normal` (hull space).
  static SliceTask Start(Hull hull, Vec3 point, Vec3 normal, bool fill_cut, CapStyle cap);
  /// The same for a copy of a mesh; its hull is built on the worker too.
  static SliceTask Start(MeshData mesh, HullKind kind, Vec3 point, Vec3 normal, bool fill_cut, CapStyle cap);

  /// A task was started and its result not yet taken.
  bool valid() const { return future_.valid(); }
  /// The split has finished (never blocks).
  bool Ready() const;
  /// The result; waits for the worker when it has not finished. Only once.
  SplitResult Take();

 private:
  std::future<SplitResult> future_;
};

}  // namespace engine::geometry
