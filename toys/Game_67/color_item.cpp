/*
 * Moves a tile by swapping it for an empty gap object while it is dragged. OnBeginDrag puts the
 * gap in the tile's slot, OnDrag shifts the gap to the slot under the finger, and OnEndDrag gives
 * that slot back to the tile before asking the controller to check the row.
 */
#include "toys/Game_67/color_item.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/row_layout.hpp"
#include "toys/Game_67/color_controller.hpp"
#include "toys/color_sort/color_deal.hpp"

namespace Game_67 {

namespace {

float WorldX(engine::Transform* t) { return t->position().x; }

void Arrange(engine::Transform* row) {
  if (auto* layout = row->game_object()->GetComponent<engine::RowLayout>()) layout->Arrange();
}

}  // namespace

void ColorItem::Awake() {
  thisTrans = transform();
  mainCamera = engine::Camera::main();
  if (!parentPlace) parentPlace = transform()->parent();
}

void ColorItem::OnReset(engine::Color color) {
  if (_imageColor) _imageColor->color = color;
}

void ColorItem::OnBeginDrag(engine::PointerEventData&) {
  engine::Transform* row = parentPlace.get();
  if (!row) return;
  engine::GameObject* gap = engine::GameObject::Create("PlaceHolder");
  gap->transform()->SetLocalScale({1, 1, 1});
  placeHolder = gap;
  // Read before the tile leaves its parent, because the index in the row is lost after that.
  const int index = transform()->sibling_index();
  transform()->SetParent(nullptr);  // lifted out of the row, keeping its place in the world
  gap->transform()->SetParent(row, false);
  gap->transform()->SetSiblingIndex(index);
  Arrange(row);
}

void ColorItem::OnDrag(engine::PointerEventData& data) {
  engine::Transform* row = parentPlace.get();
  engine::GameObject* gap = placeHolder.get();
  if (!row || !gap || !mainCamera) return;
  transform()->SetPosition(mainCamera->ScreenToWorldPoint(engine::Vec3(data.position, kDragDepth)));
  gap->transform()->SetSiblingIndex(color_sort::LandingIndex(row, gap->transform(), WorldX(transform()), WorldX));
}

void ColorItem::OnEndDrag(engine::PointerEventData&) {
  engine::Transform* row = parentPlace.get();
  engine::GameObject* gap = placeHolder.get();
  if (!row) return;
  // Without a usable gap the tile goes last: seven tiles left in the row give index 7, the eighth
  // place.
  const int index = gap && gap->transform()->parent() == row ? gap->transform()->sibling_index() : row->child_count();
  transform()->SetParent(row);
  transform()->SetSiblingIndex(index);
  if (gap) {
    // With the gap at 3, the tile takes 3 and pushes the gap to 4. Destroy alone would leave it
    // among the children while CheckComplete looks at their order.
    gap->transform()->SetParent(nullptr);  // out of the row now; the object goes at the end of the frame
    engine::Destroy(gap);
  }
  placeHolder = nullptr;
  Arrange(row);
  if (ColorController* c = ColorController::Instance()) c->CheckComplete();
}

}  // namespace Game_67
