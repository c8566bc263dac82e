/*
 * Runs one slice at a time per object: Slice moves the plane into mesh space and starts the task,
 * Update polls it, and Finish turns the hulls into objects and calls back. The pending_ pointer
 * doubles as the busy flag.
 */
#include "platform/geometry/async_sliceable.hpp"

#include "platform/geometry/piece_builder.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/world.hpp"

namespace engine::geometry {

// Copies the settings only; a slice in progress stays with the source, so the copy starts idle.
AsyncSliceable::AsyncSliceable(const AsyncSliceable& other)
    : Component(other), fill_cut(other.fill_cut), max_wait_frames(other.max_wait_frames) {}

bool AsyncSliceable::Slice(const Plane& world_plane, int id, SliceCallback done) {
  if (pending_) return false;
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh()) return false;
  // The plane in mesh space: a point on it and its normal, both through the inverse transform.
  const Transform* t = transform();
  const Vec3 point = t->InverseTransformPoint(world_plane.Point());
  const Mat4 to_world = t->local_to_world();
  // Normals go to mesh space by the transpose of the object-to-world matrix: with scale 2 along x,
  // (1,1,0) becomes (2,1,0) before normalising.
  Vec3 normal = glm::transpose(glm::mat3(to_world)) * world_plane.normal;
  // A scale that collapses the normal leaves no direction to normalise.
  if (glm::dot(normal, normal) < 1e-20f) return false;
  normal = glm::normalize(normal);
  CapStyle cap;
  if (auto* mapper = GetComponent<UvMapper>()) cap = mapper->Style();
  pending_ = std::make_shared<Pending>();
  pending_->task = SliceTask::Start(*renderer->mesh(), HullKind::kSmooth, point, normal, fill_cut, cap);
  pending_->done = std::move(done);
  pending_id_ = id;
  frames_waited_ = 0;
  return true;
}

void AsyncSliceable::Update() {
  if (!pending_) return;
  ++frames_waited_;
  if (pending_->task.Ready() || frames_waited_ >= max_wait_frames) Finish();
}

void AsyncSliceable::Finish() {
  // Emptied first, so the object is no longer busy when the builder or the callback runs and
  // either may call Slice again.
  std::shared_ptr<Pending> p = std::move(pending_);
  SplitResult split = p->task.Take();
  SliceResult result;
  result.id = pending_id_;
  pending_id_ = -1;
  if (split.status == SplitStatus::kCut) {
    std::vector<Hull> hulls;
    hulls.push_back(std::move(split.front));
    hulls.push_back(std::move(split.back));
    std::vector<GameObject*> pieces;
    SlicePieceBuilder* builder = nullptr;
    // The first live builder in component order wins.
    for (const auto& c : game_object()->components())
      if (auto* b = dynamic_cast<SlicePieceBuilder*>(c.get()); b && !c->destroy_pending()) builder = builder ? builder : b;
    if (builder) {
      pieces = builder->BuildSlicePieces(std::move(hulls));
    } else {
      pieces = BuildPieces(game_object(), hulls);
      Destroy(game_object());
    }
    result.sliced = pieces.size() == 2;
    if (!pieces.empty()) result.positive = pieces[0];
    if (pieces.size() > 1) result.negative = pieces[1];
  }
  // Also runs when nothing was cut, with sliced false and both pieces null.
  if (p->done) p->done(result);
}

}  // namespace engine::geometry
