/*
 * Breaks an object by cutting its hull with planes and replacing it with pieces. Start prepares
 * the hull and centre; Shatter makes random planes and hands them to Split, which moves them into
 * local space, cuts, has the derived class build the pieces and destroys the source. Without a
 * hull or a UvMapper, Split leaves the object whole.
 */
#include "toys/shatter/shatter_driver.hpp"

#include "platform/geometry/mesh_shatter.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"

namespace shatter {

using engine::Vec3;
using engine::geometry::Hull;
using engine::geometry::HullKind;

engine::MeshPtr ShatterDriver::SharedMesh() const {
  auto* r = GetComponent<engine::MeshRenderer>();
  return r ? r->mesh() : nullptr;
}

Vec3 ShatterDriver::Center() const { return transform()->TransformPoint(center); }

void ShatterDriver::Start() {
  engine::MeshPtr mesh = SharedMesh();
  // A hull that is already set is kept, so a piece does not rebuild the one it was handed.
  if (!hull && mesh && (internalHullType == 0 || internalHullType == 1))
    hull = std::make_shared<Hull>(Hull::FromMesh(*mesh, internalHullType == 0 ? HullKind::kSmooth : HullKind::kFaceted));
  CalculateCenter();
}

void ShatterDriver::CalculateCenter() {
  engine::MeshPtr mesh = SharedMesh();
  center = mesh ? mesh->ComputeBounds().center : Vec3(0);
}

void ShatterDriver::Shatter(Vec3 point) {
  if (generation >= generationLimit) return;
  // Raised before Split so that pieces built there can copy the new number. With a limit of 3,
  // objects at generations 1 and 2 still break.
  ++generation;
  std::vector<Plane> planes;
  for (int i = 0; i < cuts; ++i) planes.push_back(Plane::FromPoint(engine::Random::OnUnitSphere(), point));
  Split(planes);
}

void ShatterDriver::ConvertPlanesToLocalspace(const std::vector<Plane>& planes, std::vector<Vec3>& points,
                                              std::vector<Vec3>& normals) const {
  const engine::Transform* t = transform();
  points.clear();
  normals.clear();
  for (const Plane& p : planes) {
    points.push_back(t->InverseTransformPoint(p.Point()));
    // Normals scale inversely to points, so going to local space multiplies by the scale.
    // Unrotated with scale (2, 1, 1), the world plane x + y = c becomes 2x + y = c, normal (2, 1,
    // 0) before normalising.
    Vec3 n = t->InverseTransformDirection(p.normal) * t->local_scale();
    // A zero scale can wipe out the normal; the fixed up vector avoids dividing by zero length.
    normals.push_back(glm::dot(n, n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
  }
}

std::vector<Hull> ShatterDriver::CreateNewHulls(const engine::geometry::UvMapper& mapper, const std::vector<Vec3>& points,
                                                const std::vector<Vec3>& normals) const {
  std::vector<Plane> local;
  for (size_t i = 0; i < points.size() && i < normals.size(); ++i) local.push_back(Plane::FromPoint(normals[i], points[i]));
  // Dereferences the hull unchecked; Split tests it before calling.
  return engine::geometry::SplitByPlanes(*hull, local, fillCut, mapper.Style());
}

void ShatterDriver::Split(const std::vector<Plane>& planes) {
  if (planes.empty() || !hull || hull->IsEmpty()) return;
  auto* mapper = GetComponent<engine::geometry::UvMapper>();
  if (!mapper) {
    engine::Log::Warning(game_object()->name() + ": a UvMapper must be attached to split this object.");
    return;
  }
  if (sendPreSplitMessage) SendPreSplit(game_object(), planes);
  std::vector<Vec3> points, normals;
  ConvertPlanesToLocalspace(planes, points, normals);
  const std::vector<Hull> hulls = CreateNewHulls(*mapper, points, normals);
  engine::GameObject* self = game_object();
  const std::vector<engine::GameObject*> pieces = BuildPieceObjects(hulls);
  if (sendPostSplitMessage) SendPostSplit(self, pieces);
  // Destruction comes last because ToEach skips objects pending destruction, so PostSplit
  // listeners would otherwise hear nothing.
  engine::Destroy(self);
}

}  // namespace shatter
