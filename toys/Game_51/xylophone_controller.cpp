/*
 * Turns a held pointer into bar strikes: OnTap casts the ray and compares the hit with
 * _currentSelect, and Select stores the new bar before messaging it.
 */
#include "toys/Game_51/xylophone_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"

namespace Game_51 {

void XylophoneController::OnTap() {
  if (engine::Input::GetMouseButton(0)) {
    if (engine::Camera* cam = mainCamera.get()) {
      static_cast<engine::Ray&>(_rayCheck) = cam->ScreenPointToRay(engine::Input::MousePosition());
      if (engine::Physics::Raycast(_rayCheck, _rangeCheck, _layerCheck, &_rayHit) && _rayHit.transform) {
        engine::Transform* current = _currentSelect.get();
        // Names tell bars apart, so each bar needs its own; a slide between two bars of one name
        // would stay silent.
        if (!current || _rayHit.transform->game_object()->name() != current->game_object()->name())
          Select(_rayHit.transform);
      }
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) _currentSelect = nullptr;
}

void XylophoneController::Select(engine::Transform* bar) {
  _currentSelect = bar;
  bar->game_object()->SendMessage("OnAction");
}

}  // namespace Game_51
