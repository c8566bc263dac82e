// The messages of breakable objects. "Shatter" (a world point) and "Split"
// (world planes) go to every component of an object that can receive them;
// an object without such a component ignores them. "PreSplit" and
// "PostSplit" go to listeners on the object being split.
#pragma once

#include "platform/geometry/mesh_hull.hpp"
#include "platform/math/math_types.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace shatter {

using engine::geometry::Plane;

/// A component that breaks its object on "Shatter" and "Split".
class Breakable {
 public:
  virtual ~Breakable() = default;
  /// Cuts the object by random planes through the world point `point`.
  virtual void Shatter(engine::Vec3 point) = 0;
  /// Cuts the object by exactly these world planes.
  virtual void Split(const std::vector<Plane>& planes) = 0;
};

/// A component told before and after its object is split.
class SplitListener {
 public:
  virtual ~SplitListener() = default;
  virtual void PreSplit(const std::vector<Plane>& planes) {}
  virtual void PostSplit(const std::vector<engine::GameObject*>& pieces) {}
};

/// Sends "Shatter" to `obj`; returns whether any component received it.
bool SendShatter(engine::GameObject* obj, engine::Vec3 point);
/// Sends "Split" to `obj`; returns whether any component received it.
bool SendSplit(engine::GameObject* obj, const std::vector<Plane>& planes);
/// Sends "PreSplit" to the listeners on `obj`.
void SendPreSplit(engine::GameObject* obj, const std::vector<Plane>& planes);
/// Sends "PostSplit" to the listeners on `obj`.
void SendPostSplit(engine::GameObject* obj, const std::vector<engine::GameObject*>& pieces);

}  // namespace shatter
