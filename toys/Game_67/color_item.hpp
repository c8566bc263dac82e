// ColorItem (3D colour sort): one colour block of the row. Dragging lifts it
// out of the row to follow the finger on the plane 100 units before the main
// camera while an empty gap object stands in the row where it would land; the
// drop puts it there and asks the controller whether the row is sorted.
// Drag events come from the camera's PhysicsDragRaycaster.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/render/material_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/event_handlers.hpp"

namespace Game_67 {

class ColorItem final : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
  PL_COMPONENT(ColorItem)

 public:
  /// The row the tile belongs to (its parent at creation when left empty).
  engine::Ref<engine::Transform> parentPlace;
  /// The gap standing in the row during a drag.
  engine::Ref<engine::GameObject> placeHolder;
  /// Own transform, taken at creation.
  engine::Ref<engine::Transform> thisTrans;
  /// The main camera, taken at creation.
  engine::Ref<engine::Camera> mainCamera;
  /// The tile's own material, whose colour shows.
  engine::MaterialPtr _imageColor;

  void Awake() override;
  /// Sets the tile's colour.
  void OnReset(engine::Color color);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  /// Distance from the camera of the plane a dragged tile follows the finger on.
  static constexpr float kDragDepth = 100;

 private:
  PL_FIELDS(parentPlace, placeHolder, thisTrans, mainCamera, _imageColor)
};

}  // namespace Game_67
