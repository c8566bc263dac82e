// Turning hulls into objects: every piece is a copy of the source object
// (components and children included) at its pose, with its own mesh in the
// renderer and in the mesh collider when it has one.
#pragma once

#include "platform/geometry/mesh_hull.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace engine::geometry {

struct PieceOptions {
  /// Parent of piece i, or nullptr for a root object; null function: the source's parent.
  std::function<Transform*(size_t i)> parent;
  /// Called for each copy after its mesh is set and before its components start.
  std::function<void(size_t i, GameObject* piece)> configure;
};

/// Makes one copy of `source` per hull, in order, and returns them. The source's own
/// renderer and collider meshes are cleared first (the caller destroys the source).
std::vector<GameObject*> BuildPieces(GameObject* source, const std::vector<Hull>& hulls, const PieceOptions& options = {});

/// Volume of a piece as the product of its mesh bounds' sizes.
float BoundsVolume(const Hull& hull);

}  // namespace engine::geometry
