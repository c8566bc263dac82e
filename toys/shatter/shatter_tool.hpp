// ShatterTool: the plain shatter driver. Every piece keeps the source's
// parent; a piece with a rigid body gets its share of the source's mass (by
// the volume of its bounds) and, when not kinematic, the source's velocity at
// its centre and a spin about the source's up axis, both times `speedForce`.
#pragma once

#include "toys/shatter/shatter_driver.hpp"

namespace shatter {

class ShatterTool final : public ShatterDriver {
  PL_COMPONENT(ShatterTool)

 public:
  /// Factor on the velocity and spin handed to the pieces.
  float speedForce = 10.0f;

 protected:
  std::vector<engine::GameObject*> BuildPieceObjects(const std::vector<engine::geometry::Hull>& hulls) override;

 private:
  PL_FIELDS(generation, generationLimit, cuts, fillCut, sendPreSplitMessage, sendPostSplitMessage, internalHullType,
            hull, center, speedForce)
};

}  // namespace shatter
