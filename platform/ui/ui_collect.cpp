/*
 * Turns each root canvas into quads: UiWalk works out every object's placement, alpha and clip,
 * and the object's graphics write themselves into a sink built from those values.
 */
#include "platform/ui/ui_collect.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_walk.hpp"

namespace engine {

void CollectUi(std::vector<UiDrawList>& out) { CollectUi(out, Vec2(0)); }

void CollectUi(std::vector<UiDrawList>& out, Vec2 screen_pixels) {
  Canvas::PixelScope scope(screen_pixels);
  for (Canvas* canvas : Canvas::RootCanvases()) {
    UiDrawList list;
    list.canvas_size = canvas->size();
    float ppu = canvas->scale_factor();
    UiWalk::Visit(canvas, [&](const UiNode& n) {
      // Drops only this object's graphics; the walk still goes on to its children.
      if (n.hide_own_graphic) return;
      for (int i = 0; i < n.graphic_count; ++i) {
        UiQuadSink sink(list.quads, n.matrix, n.local_rect, n.alpha, n.clip, ppu);
        n.graphics[i]->Populate(sink);
      }
    });
    out.push_back(std::move(list));
  }
}

}  // namespace engine
