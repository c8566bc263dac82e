/*
 * Spreads the active children in equal slots around the parent's origin, recomputing the whole row
 * on each Arrange() so that hidden children leave no gap.
 */
#include "platform/ui/row_layout.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/rect_transform.hpp"

#include <vector>

namespace engine {

float RowLayout::SlotX(int index, int count) const {
  // Three cells of 80 with spacing 8 make a width of 256, with centres at -88, 0 and 88.
  const float width = count * cell.x + (count - 1) * spacing;
  return -width * 0.5f + cell.x * 0.5f + index * (cell.x + spacing);
}

void RowLayout::Arrange() {
  std::vector<Transform*> active;
  for (Transform* child : transform()->children())
    if (child->game_object()->active_self()) active.push_back(child);
  const int n = static_cast<int>(active.size());
  for (int i = 0; i < n; ++i) {
    Transform* t = active[i];
    const float x = SlotX(i, n);
    if (auto* rt = t->game_object()->GetComponent<RectTransform>()) {
      rt->Place({0.5f, 0.5f}, {x, 0}, cell);
    } else {
      const Vec3 p = t->local_position();
      t->SetLocalPosition({x, p.y, p.z});
    }
  }
}

}  // namespace engine
