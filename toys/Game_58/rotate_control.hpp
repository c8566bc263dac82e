// RotateControl: the squishy ball's turn control, a user-interface pad. A
// press on it starts a turn (from the press point, so the first step does not
// jump), every drag movement runs one rotation step, and the release runs the
// step that ends the turn so squeezing resumes.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/event_handlers.hpp"
#include "toys/Game_58/disease_ball_toy_controller.hpp"

namespace Game_58 {

class RotateControl : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
  PL_COMPONENT(RotateControl)

 public:
  /// The toy whose ControlFixget this control drives.
  engine::Ref<DiseaseBallToyController> controller;

  void OnPointerDown(engine::PointerEventData& data) override;
  /// Drags at once, without the threshold, so small turns follow the finger.
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  PL_FIELDS(controller)
};

}  // namespace Game_58
