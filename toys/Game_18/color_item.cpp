// ColorItem: positions are compared in canvas units (the centres of the
// widgets' rectangles), the space the pointer is mapped into.
#include "toys/Game_18/color_item.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/row_layout.hpp"
#include "toys/Game_18/color_controller.hpp"
#include "toys/color_sort/color_deal.hpp"

namespace Game_18 {

namespace {

// Horizontal centre of a widget on the canvas, or the transform's own x without a RectTransform.
// LandingIndex also receives it as a callback, so dragged tile and row are measured alike.
float CanvasX(engine::Transform* t) {
  auto* rt = t->game_object()->GetComponent<engine::RectTransform>();
  if (!rt) return t->position().x;
  const engine::Rect r = rt->CanvasRect();
  return r.x + r.width * 0.5f;
}

void Float(engine::RectTransform* rt, engine::Vec2 canvas_point) { rt->Place({0, 0}, canvas_point, rt->size()); }

}  // namespace

void ColorItem::Awake() {
  thisTrans = transform();
  if (!parentPlace) parentPlace = transform()->parent();
}

void ColorItem::OnReset(engine::Color color) {
  if (_imageColor) _imageColor->SetColor(color);
}

void ColorItem::OnBeginDrag(engine::PointerEventData&) {
  engine::Transform* row = parentPlace.get();
  auto* rt = game_object()->GetComponent<engine::RectTransform>();
  if (!row || !rt) return;
  engine::GameObject* gap = engine::CreateUiObject("PlaceHolder");
  gap->transform()->SetLocalScale({1, 1, 1});
  placeHolder = gap;
  // Index, rectangle and size are read while the tile is still in the row, because the reparenting
  // below takes it out of that order and may alter its layout.
  const int index = transform()->sibling_index();
  const engine::Rect r = rt->CanvasRect();
  const engine::Vec2 size = rt->size();
  transform()->SetParent(transform()->root());  // floats above the row, same place on screen
  rt->Place({0, 0}, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, size);
  gap->transform()->SetParent(row, false);
  // The gap takes the slot just vacated: lifting the tile at index 2 puts the gap at 2, and the
  // other tiles keep their order.
  gap->transform()->SetSiblingIndex(index);
  if (auto* layout = row->game_object()->GetComponent<engine::RowLayout>()) layout->Arrange();
}

void ColorItem::OnDrag(engine::PointerEventData& data) {
  engine::Transform* row = parentPlace.get();
  auto* rt = game_object()->GetComponent<engine::RectTransform>();
  engine::GameObject* gap = placeHolder.get();
  if (!row || !rt || !gap) return;
  engine::Canvas* canvas = rt->canvas();
  Float(rt, canvas ? canvas->ScreenToCanvas(data.position) : data.position);
  // Must follow the move above, so that the slot is chosen from the tile's new position and not
  // from that of the previous event.
  gap->transform()->SetSiblingIndex(color_sort::LandingIndex(row, gap->transform(), CanvasX(transform()), CanvasX));
}

void ColorItem::OnEndDrag(engine::PointerEventData&) {
  engine::Transform* row = parentPlace.get();
  engine::GameObject* gap = placeHolder.get();
  if (!row) return;
  // The gap's slot decides where the tile lands; without a gap in this row the tile goes to the
  // end.
  const int index = gap && gap->transform()->parent() == row ? gap->transform()->sibling_index() : row->child_count();
  transform()->SetParent(row, false);
  transform()->SetSiblingIndex(index);
  if (gap) {
    // With the gap at 2, the tile has taken 2 and pushed the gap to 3. Detaching it here keeps it
    // out of the row's children when Arrange and CheckComplete run.
    gap->transform()->SetParent(nullptr);  // out of the row now; the object goes at the end of the frame
    engine::Destroy(gap);
  }
  placeHolder = nullptr;
  if (auto* layout = row->game_object()->GetComponent<engine::RowLayout>()) layout->Arrange();
  if (ColorController* c = ColorController::Instance()) c->CheckComplete();
}

}  // namespace Game_18
