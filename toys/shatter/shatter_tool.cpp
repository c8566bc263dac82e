/*
 * Splits one object into pieces that inherit its motion. Bounds volumes are summed up first
 * because a piece's share of the mass needs the total; the configure callback then fits out the
 * pieces that BuildPieces makes.
 */
#include "toys/shatter/shatter_tool.hpp"

#include "platform/geometry/piece_builder.hpp"
#include "platform/physics/rigidbody.hpp"

namespace shatter {

std::vector<engine::GameObject*> ShatterTool::BuildPieceObjects(const std::vector<engine::geometry::Hull>& hulls) {
  std::vector<float> volumes;
  float total = 0;
  for (const auto& h : hulls) {
    volumes.push_back(engine::geometry::BoundsVolume(h));
    total += volumes.back();
  }
  auto* source_body = GetComponent<engine::Rigidbody>();
  const float source_mass = source_body ? source_body->mass() : 1.0f;
  const engine::Vec3 up = transform()->up();
  engine::geometry::PieceOptions options;
  options.configure = [&](size_t i, engine::GameObject* piece) {
    if (auto* driver = piece->GetComponent<ShatterTool>()) {
      driver->hull = std::make_shared<engine::geometry::Hull>(hulls[i]);
      driver->CalculateCenter();
    }
    auto* rb = piece->GetComponent<engine::Rigidbody>();
    if (!rb) return;
    // Bounds of 1 and 3 on a source of mass 8 give 2 and 6; a zero total skips this to avoid
    // dividing by zero. It comes before the kinematic return so that kinematic pieces get their
    // mass too.
    if (total > 0) rb->SetMass(volumes[i] / total * source_mass);
    if (rb->is_kinematic()) return;
    const engine::Vec3 com = piece->transform()->TransformPoint(hulls[i].ComputeBounds().center);
    if (source_body) rb->SetVelocity(source_body->GetPointVelocity(com) * speedForce);
    rb->SetAngularVelocity(up * speedForce);
  };
  return engine::geometry::BuildPieces(game_object(), hulls, options);
}

}  // namespace shatter
