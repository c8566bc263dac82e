/*
 * Reads layout in canvas units and scales it to pixels, and climbs the transform parents to move
 * the scroll views around a widget.
 */
#include "platform/ui/ui_automation.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace engine {

Rect ScreenRectOf(const RectTransform* rect) {
  if (!rect) return {};
  Rect r = rect->CanvasRect();
  Canvas* c = rect->canvas();
  float s = c ? c->scale_factor() : 1.0f;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool ScrollIntoView(RectTransform* rect) {
  if (!rect) return false;
  bool moved = false;
  // A view is asked to scroll only when the widget lies under its content, so a scroll bar beside
  // the content leaves that view alone.
  for (Transform* t = rect->transform()->parent(); t; t = t->parent())
    for (ScrollRect* s : t->game_object()->GetComponents<ScrollRect>())
      if (s->content() && rect->transform()->IsChildOf(s->content()->transform())) moved |= s->ScrollTo(rect);
  return moved;
}

RectTransform* FindUiRect(std::string_view name) {
  GameObject* go = World::Current().Find(name);
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine
