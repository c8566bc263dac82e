// AsyncSliceable: lets an object be sliced by a plane off the frame thread.
// Slice() copies the object's current mesh and starts the split on a worker;
// a later frame's Update builds the pieces and reports them. A slice is
// reported at the latest `max_wait_frames` frames after it was asked (the
// frame then waits for the worker), so the delay stays bounded.
//
// Pieces: the front side of the plane (where its normal points) first, then
// the back side. When a component of the object implements SlicePieceBuilder
// it builds them; otherwise both are copies of the object under its parent.
// The source object is destroyed once pieces exist. A plane that misses the
// object, or leaves only a sliver, reports "not sliced" and changes nothing.
#pragma once

#include "platform/geometry/mesh_hull.hpp"
#include "platform/geometry/slice_task.hpp"
#include "platform/scene/component.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine::geometry {

struct SliceResult {
  bool sliced = false;
  int id = 0;
  GameObject* positive = nullptr;  // the piece in front of the plane
  GameObject* negative = nullptr;  // the piece behind it
};
using SliceCallback = std::function<void(const SliceResult&)>;

/// Implemented by a component that builds the objects of a finished slice itself.
class SlicePieceBuilder {
 public:
  virtual ~SlicePieceBuilder() = default;
  /// Makes the piece objects for `hulls` (front, back) and returns them in that order.
  virtual std::vector<GameObject*> BuildSlicePieces(std::vector<Hull> hulls) = 0;
};

class AsyncSliceable final : public Component {
  PL_COMPONENT(AsyncSliceable)

 public:
  AsyncSliceable() = default;
  AsyncSliceable(const AsyncSliceable& other);

  /// Whether cuts are closed by caps.
  bool fill_cut = true;
  /// Latest frame (counted from the request) at which a slice is reported.
  int max_wait_frames = 3;

  /// Starts slicing by `world_plane`; `done` runs once on a later frame. Returns false
  /// (and never calls `done`) while another slice of this object runs or it has no mesh.
  bool Slice(const Plane& world_plane, int id, SliceCallback done);
  bool busy() const { return pending_ != nullptr; }

  void Update() override;

  PL_FIELDS(fill_cut, max_wait_frames, pending_id_, frames_waited_)

 private:
  struct Pending {
    SliceTask task;
    SliceCallback done;
  };
  void Finish();

  std::shared_ptr<Pending> pending_;
  int pending_id_ = -1;
  int frames_waited_ = 0;
};

}  // namespace engine::geometry
