// ShatterDriver: what every breaking component shares. It keeps the object's
// geometry as a hull, answers "Shatter" (random planes through a point, while
// the generation limit allows) and "Split" (given planes), converts the world
// planes into the object's space, cuts the hull by each plane in turn, and
// leaves the building of the piece objects to the concrete driver. The
// source object is destroyed once its pieces exist.
#pragma once

#include "platform/geometry/mesh_hull.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/scene/component.hpp"
#include "toys/shatter/shatter_messages.hpp"

#include <memory>
#include <vector>

namespace shatter {

using HullPtr = std::shared_ptr<const engine::geometry::Hull>;

class ShatterDriver : public engine::Component, public Breakable {
 public:
  /// How many times this object's line has been shattered, plus one; copied into every piece.
  int generation = 1;
  /// "Shatter" does nothing once `generation` has reached this value.
  int generationLimit = 3;
  /// Random planes per "Shatter".
  int cuts = 2;
  /// Whether cuts are closed by caps.
  bool fillCut = true;
  bool sendPreSplitMessage = false;
  bool sendPostSplitMessage = false;
  /// Hull built at start: 0 smooth, 1 faceted, any other value none.
  int internalHullType = 0;
  /// The object's geometry; built at start or handed over by the split that made this piece.
  HullPtr hull;
  /// Centre of the mesh bounds, local coordinates.
  engine::Vec3 center{0};

  int Generation() const { return generation; }
  void SetGeneration(int value) { generation = std::max(value, 1); }
  int GenerationLimit() const { return generationLimit; }
  void SetGenerationLimit(int value) { generationLimit = std::max(value, 1); }
  int Cuts() const { return cuts; }
  void SetCuts(int value) { cuts = std::max(value, 1); }
  bool IsFirstGeneration() const { return generation == 1; }
  bool IsLastGeneration() const { return generation >= generationLimit; }
  /// `center` in world space.
  engine::Vec3 Center() const;

  void Start() override;

  /// Raises the generation and splits by `cuts` random planes through `point`; nothing at the limit.
  void Shatter(engine::Vec3 point) override;
  /// Cuts by exactly `planes` (world space), at any generation.
  void Split(const std::vector<Plane>& planes) override;

  /// `center` <- centre of the shared mesh's bounds.
  void CalculateCenter();
  /// Each plane as a local point and a local unit normal.
  void ConvertPlanesToLocalspace(const std::vector<Plane>& planes, std::vector<engine::Vec3>& points,
                                 std::vector<engine::Vec3>& normals) const;
  /// Cuts `hull` by every local plane in turn; the pieces in list order.
  std::vector<engine::geometry::Hull> CreateNewHulls(const engine::geometry::UvMapper& mapper,
                                                     const std::vector<engine::Vec3>& points,
                                                     const std::vector<engine::Vec3>& normals) const;

 protected:
  ShatterDriver() = default;
  ShatterDriver(const ShatterDriver&) = default;
  /// Makes the piece objects for `hulls` (the source is destroyed by the caller).
  virtual std::vector<engine::GameObject*> BuildPieceObjects(const std::vector<engine::geometry::Hull>& hulls) = 0;
  /// The shared mesh of the object's renderer.
  engine::MeshPtr SharedMesh() const;
};

}  // namespace shatter
