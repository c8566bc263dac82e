// RectMask2D: clips everything below this object to its rectangle shrunk by
// a padding (left, bottom, right, top in own units). Like Mask, but leaves
// the object's own graphic alone; the usual viewport of a scroll view.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class RectMask2D final : public Component {
  PL_COMPONENT(RectMask2D)

 public:
  /// Insets: x left, y bottom, z right, w top.
  Vec4 padding() const { return padding_; }
  void SetPadding(Vec4 p) { padding_ = p; }

 private:
  Vec4 padding_{0};

  PL_FIELDS(padding_)
};

}  // namespace engine
