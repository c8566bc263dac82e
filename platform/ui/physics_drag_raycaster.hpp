// PhysicsDragRaycaster: drag events for scene objects. Put it on a camera:
// a press of the primary pointer on a collider (not over a user-interface
// widget, not under a CanvasGroup that blocks raycasts) picks the nearest
// object above the hit with an IBeginDragHandler, IDragHandler or
// IEndDragHandler; once the pointer has moved `threshold_px` it gets
// OnBeginDrag, then OnDrag on every move and OnEndDrag at release. The same
// PointerEventData fields are filled as for widgets.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/event_handlers.hpp"

#include <cstdint>

namespace engine {

class PhysicsDragRaycaster final : public Component {
  PL_COMPONENT(PhysicsDragRaycaster)

 public:
  /// Layers the press ray can hit.
  uint32_t layer_mask = kDefaultRaycastMask;
  /// Longest press ray, world units.
  float max_distance = 1000;
  /// Pointer travel before a drag begins, pixels.
  float threshold_px = 8;

  void Update() override;
  void OnDisable() override;

  /// The object being pressed or dragged, or nullptr.
  GameObject* pressed() const { return data_.pointer_drag.get(); }

 private:
  void End();

  PointerEventData data_;
  bool pressing_ = false;

  PL_FIELDS(layer_mask, max_distance, threshold_px, pressing_)
};

}  // namespace engine
