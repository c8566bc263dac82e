// RowLayout: lays the active children of its object out left to right in
// sibling order, centred on the object, each `cell` wide with `spacing`
// between. User-interface children (RectTransform) get their anchored
// position (centred anchors) and their size; other children get their local
// position (x along the row, y and z kept). Runs in LateUpdate, and on demand
// through Arrange().
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class RowLayout final : public Component {
  PL_COMPONENT(RowLayout)

 public:
  /// Width and height of one slot (canvas units for widgets, local units otherwise).
  Vec2 cell{80, 80};
  /// Gap between slots.
  float spacing = 8;

  void LateUpdate() override { Arrange(); }
  /// Places every active child now.
  void Arrange();
  /// Local x of slot `index` among `count` slots.
  float SlotX(int index, int count) const;

 private:
  PL_FIELDS(cell, spacing)
};

}  // namespace engine
