// Mask: clips everything below this object to its rectangle (axis-aligned
// bounding box in canvas units, passed to the renderer as UiQuad.clip; the
// pointer cannot hit clipped parts either). The object's own graphic is the
// mask's face: shown unless show_mask_graphic is off (it still takes the
// pointer then). Nested masks intersect.
#pragma once

#include "platform/scene/component.hpp"

namespace engine {

class Mask final : public Component {
  PL_COMPONENT(Mask)

 public:
  bool show_mask_graphic() const { return show_mask_graphic_; }
  void SetShowMaskGraphic(bool v) { show_mask_graphic_ = v; }

 private:
  bool show_mask_graphic_ = true;

  PL_FIELDS(show_mask_graphic_)
};

}  // namespace engine
