// PencilLook: scene content of the sharpener. The sharpened point rides on
// the top of the shortening shaft without being squashed itself, and every
// fresh pencil that slides in gets the next paint colour.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_48 {

class PencilLook : public engine::Component {
  PL_COMPONENT(PencilLook)

 public:
  /// The scaled shaft (pivot at its bottom end).
  engine::Ref<engine::Transform> shaft;
  /// The sharpened point (a sibling of the shaft).
  engine::Ref<engine::Transform> point;
  /// Shaft length at scale 1, local units.
  float length = 6.0f;
  /// Renderers painted in the pencil's colour.
  std::vector<engine::Ref<engine::MeshRenderer>> painted;
  /// Paint colours, one per fresh pencil in turn.
  std::vector<engine::Color> colours;

  /// Places the point; repaints when a fresh pencil came in.
  void LateUpdate() override;

  int colour_index() const { return current_; }

 private:
  float lastScale_ = 1.0f;
  int current_ = 0;

  PL_FIELDS(shaft, point, length, painted, colours, lastScale_, current_)
};

}  // namespace Game_48
