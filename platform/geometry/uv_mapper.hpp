// UvMapper: the look of the faces that close a cut of this object's mesh
// (their texture coordinates and colour). Splitters read it from the object
// they cut; without one a cut gets the default cap style.
#pragma once

#include "platform/geometry/plane_split.hpp"
#include "platform/scene/component.hpp"

namespace engine::geometry {

class UvMapper final : public Component {
  PL_COMPONENT(UvMapper)

 public:
  /// Cap uv = cut point on the plane (mesh units) * scale + offset.
  Vec2 uv_scale{1, 1};
  Vec2 uv_offset{0, 0};
  /// Vertex colour of cap vertices (multiplies the material colour).
  Color cap_color{1, 1, 1, 1};

  /// The cap style of this mapper.
  CapStyle Style() const { return {uv_scale, uv_offset, cap_color}; }

  PL_FIELDS(uv_scale, uv_offset, cap_color)
};

}  // namespace engine::geometry
