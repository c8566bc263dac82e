/*
 * Turns a mouse press on a collider into the drag callbacks that widgets receive, as a small state
 * machine stepped by Update. The press frame casts the ray and stores the handler object in data_;
 * later frames measure the travel, send begin and then moves, and finish through End(). pressing_
 * means a press is being followed, data_.dragging that the begin callback went out, and an end
 * callback needs the latter.
 */
#include "platform/ui/physics_drag_raycaster.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"

namespace engine {

namespace {

GameObject* DragTarget(GameObject* hit) {
  using namespace ui_events;
  if (GameObject* go = GetEventHandler<IBeginDragHandler>(hit)) return go;
  if (GameObject* go = GetEventHandler<IDragHandler>(hit)) return go;
  return GetEventHandler<IEndDragHandler>(hit);
}

}  // namespace

void PhysicsDragRaycaster::Update() {
  using namespace ui_events;
  auto* cam = game_object()->GetComponent<Camera>();
  const Vec2 pos(Input::MousePosition());
  if (Input::GetMouseButtonDown(0) && !pressing_ && cam && !EventSystem::IsPointerOverGameObject()) {
    RaycastHitInfo hit;
    if (Physics::Raycast(cam->ScreenPointToRay(Vec3(pos, 0)), max_distance, layer_mask, &hit)) {
      GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
      GameObject* target = go && CanvasGroup::AllowsRaycasts(go) ? DragTarget(go) : nullptr;
      if (target) {
        data_ = PointerEventData{};
        data_.position = data_.press_position = pos;
        data_.pointer_press = data_.press_raycast = data_.pointer_current = go;
        data_.pointer_drag = target;
        pressing_ = true;
      }
    }
    // The press frame stops here, hit or miss, so travel is first measured on the next Update.
    return;
  }
  if (!pressing_) return;
  GameObject* target = data_.pointer_drag.get();
  if (!target) {
    pressing_ = false;
    return;
  }
  data_.delta = pos - data_.position;
  data_.position = pos;
  // The button test keeps a release frame from starting a drag, even if the pointer jumped 20
  // pixels in it.
  if (!data_.dragging && glm::length(pos - data_.press_position) >= threshold_px && Input::GetMouseButton(0)) {
    data_.dragging = true;
    data_.eligible_for_click = false;
    Execute<IBeginDragHandler>(target, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
  } else if (data_.dragging && data_.delta != Vec2(0)) {
    Execute<IDragHandler>(target, [&](IDragHandler* h) { h->OnDrag(data_); });
  }
  // Checked after the move, so motion in the release frame reaches OnDrag before OnEndDrag.
  if (!Input::GetMouseButton(0)) End();
}

void PhysicsDragRaycaster::End() {
  GameObject* target = data_.pointer_drag.get();
  if (target && data_.dragging)
    ui_events::Execute<IEndDragHandler>(target, [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
  data_.dragging = false;
  data_.pointer_drag = nullptr;
  pressing_ = false;
}

void PhysicsDragRaycaster::OnDisable() {
  if (pressing_) End();
}

}  // namespace engine
