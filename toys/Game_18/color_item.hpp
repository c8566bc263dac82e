// ColorItem (flat colour sort): one colour tile of the row. Dragging lifts it
// to the top of the canvas under the finger while an empty gap object stands
// in the row where it would land; the drop puts it there and asks the
// controller whether the row is sorted.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/image.hpp"

namespace Game_18 {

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
  /// What shows the tile's colour.
  engine::Ref<engine::Image> _imageColor;

  void Awake() override;
  /// Sets the tile's colour.
  void OnReset(engine::Color color);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  PL_FIELDS(parentPlace, placeHolder, thisTrans, _imageColor)
};

}  // namespace Game_18
