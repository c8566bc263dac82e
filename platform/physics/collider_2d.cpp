// 2D collider shapes, built in the frame of the body they belong to.
#include "platform/physics/collider_2d.hpp"

#include "platform/physics/physics_2d.hpp"
#include "platform/physics/physics_server_2d.hpp"
#include "platform/physics/physics_system_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A world x-y point in the frame of a body at (position, angle degrees).
Vec2 ToBody(Vec2 world, Vec2 position, float angle) {
  // Undoing the body's rotation takes the opposite angle, applied after the body position is
  // subtracted because the body turns about its own origin. With the body at (2, 0) turned 90
  // degrees, world (2, 1) gives d = (0, 1) and ends as (1, 0).
  float r = -angle * kDeg2Rad;
  Vec2 d = world - position;
  return {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
}

// The point passes through world space. The frame lends only its position and angle, never its
// scale, so the result stays in world units.
Vec2 LocalToBody(const Transform* t, Vec2 local, const Transform* frame) {
  return ToBody(Vec2(t->TransformPoint(Vec3(local, 0))), Vec2(frame->position()), PhysicsSystem2D::AngleOf(frame));
}

Vec2 Scale2(const Transform* t) { return glm::abs(Vec2(t->lossy_scale())); }
}  // namespace

Rigidbody2D* Collider2D::attached_rigidbody() const {
  // The walk starts at the collider's own object, and a disabled or inactive body is passed over
  // in favour of one further up.
  for (const Transform* t = transform(); t; t = t->parent()) {
    Rigidbody2D* rb = t->game_object()->GetComponent<Rigidbody2D>();
    if (rb && rb->is_active_and_enabled()) return rb;
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  auto all = Physics2D::OverlapPointAll(point, kAllLayers);
  return std::find(all.begin(), all.end(), this) != all.end();
}

void Collider2D::OnEnable() {
  if (auto* s = PhysicsSystem2D::Current()) s->MarkStale();
}
void Collider2D::OnDisable() {
  if (auto* s = PhysicsSystem2D::Current()) s->MarkStale();
}

void Collider2D::FillCommon(ShapeDesc2D& out) const {
  out.is_trigger = is_trigger;
  out.friction = friction;
  out.restitution = bounciness;
}

bool BoxCollider2D::BuildShape(ShapeDesc2D& out, const Transform* frame) const {
  out.type = ShapeType2D::Box;
  // Signs are dropped from both factors: size (2, -1) at scale (3, 1) gives half extents (3, 0.5).
  // The floor keeps a flat box from reaching zero.
  out.half_extents = glm::max(glm::abs(size) * Scale2(transform()) * 0.5f, Vec2(1e-4f));
  out.offset = LocalToBody(transform(), offset, frame);
  out.angle = math::DeltaAngle(PhysicsSystem2D::AngleOf(frame), PhysicsSystem2D::AngleOf(transform()));
  FillCommon(out);
  return true;
}

bool CircleCollider2D::BuildShape(ShapeDesc2D& out, const Transform* frame) const {
  out.type = ShapeType2D::Circle;
  Vec2 s = Scale2(transform());
  // Radius 0.5 under scale (2, 3) becomes 1.5.
  out.radius = std::max(1e-4f, std::abs(radius) * std::max(s.x, s.y));
  out.offset = LocalToBody(transform(), offset, frame);
  FillCommon(out);
  return true;
}

bool EdgeCollider2D::BuildShape(ShapeDesc2D& out, const Transform* frame) const {
  if (points.size() < 2) return false;
  out.type = points.size() == 2 ? ShapeType2D::Edge : ShapeType2D::Chain;
  out.points.reserve(points.size());
  // Adding the offset before the transform makes it follow the object like the points do. Points
  // are appended, so `out` must arrive with an empty list.
  for (Vec2 p : points) out.points.push_back(LocalToBody(transform(), p + offset, frame));
  FillCommon(out);
  return true;
}

}  // namespace engine
