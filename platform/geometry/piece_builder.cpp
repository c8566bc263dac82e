/*
 * Converts all hulls to meshes, then clones the source once per hull and gives each clone its
 * mesh, parent and pose. The source's meshes are detached before the cloning, so its name and hull
 * meshes are gathered first.
 */
#include "platform/geometry/piece_builder.hpp"

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/world.hpp"

namespace engine::geometry {

std::vector<GameObject*> BuildPieces(GameObject* source, const std::vector<Hull>& hulls, const PieceOptions& options) {
  std::vector<GameObject*> pieces;
  if (!source) return pieces;
  std::vector<MeshPtr> meshes;
  meshes.reserve(hulls.size());
  auto* renderer = source->GetComponent<MeshRenderer>();
  const std::string base = renderer && renderer->mesh() ? renderer->mesh()->name : source->name();
  for (size_t i = 0; i < hulls.size(); ++i) meshes.push_back(hulls[i].ToMesh(base + "_piece" + std::to_string(i)));
  if (renderer) renderer->SetMesh(nullptr);
  auto* collider = source->GetComponent<MeshCollider>();
  if (collider) collider->mesh = nullptr;
  Transform* source_parent = source->transform()->parent();
  for (size_t i = 0; i < hulls.size(); ++i) {
    Transform* parent = options.parent ? options.parent(i) : source_parent;
    // A copy starts as a root with the source's local pose; give it the source's world pose.
    GameObject* copy = Instantiate(source, nullptr);
    Transform* t = copy->transform();
    t->SetParent(parent, false);
    // Under the same parent the copied local pose is already right. Otherwise the world pose is
    // carried over, with scale divided by the new parent's: 2 under a parent of 4 gives 0.5.
    if (parent != source_parent) {
      t->SetPosition(source->transform()->position());
      t->SetRotation(source->transform()->rotation());
      const Vec3 parent_scale = parent ? parent->lossy_scale() : Vec3(1);
      t->SetLocalScale(source->transform()->lossy_scale() / parent_scale);
    }
    if (auto* r = copy->GetComponent<MeshRenderer>()) r->SetMesh(meshes[i]);
    if (auto* c = copy->GetComponent<MeshCollider>()) c->mesh = meshes[i];
    // Runs after parenting and posing, so the callback can override them.
    if (options.configure) options.configure(i, copy);
    pieces.push_back(copy);
  }
  return pieces;
}

// Uses the box, not the enclosed volume, so open hulls work too; a hull flat along an axis gives
// 0.
float BoundsVolume(const Hull& hull) {
  const Vec3 s = hull.ComputeBounds().size();
  return s.x * s.y * s.z;
}

}  // namespace engine::geometry
