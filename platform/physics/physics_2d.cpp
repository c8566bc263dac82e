// 2D queries: the server is asked on every layer and each hit is then tested
// against the mask with its collider's own object layer (a body's children
// may sit on other layers than the body).
#include "platform/physics/physics_2d.hpp"

#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_system_2d.hpp"
#include "platform/scene/game_object.hpp"

#include <algorithm>

namespace engine {
namespace {
// Answers point and ray queries by bringing the 2D world up to date, asking the physics server,
// and mapping each reported shape back to its collider through the id in the shape's user data.
// Synced runs before every lookup, because enabling or disabling a collider only marks the world
// stale. Accept then drops colliders that are not live or whose layer is off the mask. Gravity and
// layer settings go to the server without a sync.
PhysicsSystem2D* Synced() {
  auto* sys = PhysicsSystem2D::Current();
  if (sys) sys->SyncIfStale();
  return sys;
}

Collider2D* Accept(PhysicsSystem2D* sys, uint64_t shape_user_data, uint32_t mask) {
  Collider2D* c = sys->ColliderById(shape_user_data);
  return PhysicsSystem2D::IsLive(c) && LayerInMask(c->game_object()->layer(), mask) ? c : nullptr;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layer_mask) {
  auto* sys = Synced();
  if (!sys) return nullptr;
  for (const auto& r : sys->server().OverlapPoint(point, kAllLayers))
    if (Collider2D* c = Accept(sys, r.shape_user_data, layer_mask)) return c;
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layer_mask) {
  std::vector<Collider2D*> out;
  auto* sys = Synced();
  if (!sys) return out;
  // A collider is listed once, at the place where it first turned up.
  for (const auto& r : sys->server().OverlapPoint(point, kAllLayers))
    if (Collider2D* c = Accept(sys, r.shape_user_data, layer_mask); c && std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
  return out;
}

RaycastHit2DInfo Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layer_mask,
                                    bool hit_triggers) {
  RaycastHit2DInfo info;
  auto* sys = Synced();
  float len = glm::length(direction);
  // The negated comparisons also turn away NaN lengths and distances.
  if (!sys || !(len > 0) || !(distance > 0)) return info;
  Vec2 dir = direction / len;
  // The server returns the nearest hit only: step past rejected hits and cast again.
  constexpr float kStep = 1e-4f;
  float travelled = 0;
  for (int i = 0; i < 64 && travelled < distance; ++i) {
    auto hit = sys->server().Raycast(origin + dir * travelled, dir, distance - travelled, kAllLayers, hit_triggers);
    if (!hit) break;
    if (Collider2D* c = Accept(sys, hit->shape_user_data, layer_mask)) {
      info.point = hit->point;
      info.normal = hit->normal;
      info.distance = travelled + hit->distance;
      info.collider = c;
      info.rigidbody = c->attached_rigidbody();
      info.transform = c->transform();
      info.game_object = c->game_object();
      return info;
    }
    // A rejected hit at 3 m restarts the ray at 3.0001 m, and a hit 1.9999 m further on is
    // reported at distance 5. After 64 casts the search gives up and reads as no hit.
    travelled += hit->distance + kStep;
  }
  return info;
}

Vec2 Physics2D::gravity() {
  auto* sys = PhysicsSystem2D::Current();
  // Without a running system the default is reported, whatever was passed to SetGravity.
  return sys ? sys->server().GetGravity() : Vec2(0, -9.81f);
}

void Physics2D::SetGravity(Vec2 g) {
  if (auto* sys = PhysicsSystem2D::Current()) sys->server().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The server stores whether two layers collide, so the flag is inverted.
  if (auto* sys = PhysicsSystem2D::Current()) sys->server().SetLayerCollision(a, b, !ignore);
}

}  // namespace engine
