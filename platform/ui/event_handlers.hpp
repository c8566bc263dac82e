// Pointer events of the user interface: the data an event carries and the
// small handler interfaces a component implements to receive them. The
// EventSystem (event_system.hpp) finds the handling object by bubbling: from
// the object under the pointer up through its parents to the first object
// with an active, enabled component implementing the interface; every such
// component of that object receives the event.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace engine {

/// Pointer id of the primary pointer when it is driven by the mouse (no touches).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointer_id = kMousePointerId;  // finger id of a touch, or kMousePointerId
  Vec2 position{0};                  // pixels, origin bottom left
  Vec2 delta{0};                     // pixels moved since the previous frame
  Vec2 press_position{0};            // where the press began, pixels
  float scroll_delta = 0;            // mouse wheel, positive away from the user
  bool dragging = false;             // a drag began and has not ended
  bool eligible_for_click = false;   // down and no drag since
  bool use_drag_threshold = true;    // an IInitializePotentialDragHandler may clear it to drag at once
  Ref<GameObject> pointer_current;   // object hit under the pointer this frame
  Ref<GameObject> pointer_press;     // object that took the down (gets up and click)
  Ref<GameObject> press_raycast;     // object hit when the press began
  Ref<GameObject> pointer_drag;      // object that takes the drag events
  Ref<GameObject> pointer_enter;     // object that got the last enter
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// The pointer came over this object (mouse hover, or a touch pressing or sliding onto it).
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The pointer left this object (or the touch was lifted).
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// A press began over this object.
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The press this object took ended (released, or taken over by a drag elsewhere).
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Press and release on this object without a drag in between.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  /// A press began that may become a drag of this object; may clear use_drag_threshold.
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  /// The pointer moved beyond the drag threshold while pressed.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// The pointer moved during a drag (delta non-zero).
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  /// The drag ended (pointer released).
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  /// The mouse wheel turned over this object (scroll_delta).
  virtual void OnScroll(PointerEventData& data) = 0;
};

namespace ui_events {

/// Active, enabled components of `go` implementing H (snapshot: handlers may add components).
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
  std::vector<H*> out;
  if (!go || go->destroy_pending() || !go->active_in_hierarchy()) return out;
  for (const auto& c : go->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled() && !c->destroy_pending()) out.push_back(h);
  return out;
}

/// `go` or its nearest ancestor with a handler of H; nullptr when none.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* o = go; o; o = o->transform()->parent() ? o->transform()->parent()->game_object() : nullptr)
    if (!HandlersOn<H>(o).empty()) return o;
  return nullptr;
}

/// Calls `fn(H*)` on every handler of H on `go`; returns whether there was any.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
  auto handlers = HandlersOn<H>(go);
  for (H* h : handlers) {
    auto* c = dynamic_cast<Component*>(h);
    if (c && c->enabled() && !c->destroy_pending() && c->game_object()->active_in_hierarchy()) fn(h);
  }
  return !handlers.empty();
}

/// Execute on the nearest object from `go` upwards that handles H; returns that object or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace ui_events
}  // namespace engine
