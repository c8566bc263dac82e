/*
 * Combines the enabled CanvasGroups on an object and its ancestors: interaction and raycasts are
 * refused by the first visited group that refuses, while alpha values multiply. A null object has
 * no groups and yields true or 1.
 */
#include "platform/ui/canvas_group.hpp"

#include "platform/scene/game_object.hpp"

#include <algorithm>

namespace engine {
namespace {
// Walks the enabled groups from `go` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& fn) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (CanvasGroup* g : t->game_object()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!fn(g)) return;
      if (g->ignore_parent_groups()) return;
    }
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  // The assigned value is also the signal to go on, so a false ends the walk with ok false.
  ForEachGroup(go, [&](CanvasGroup* g) { return ok = g->interactable(); });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup* g) { return ok = g->blocks_raycasts(); });
  return ok;
}

float CanvasGroup::AlphaOf(const GameObject* go) {
  float a = 1;
  ForEachGroup(go, [&](CanvasGroup* g) {
    a *= g->alpha();
    return true;
  });
  return a;
}

}  // namespace engine
