/*
 * Hands the target image to the painter's canvas once at start, then only reads the canvas's
 * running count; until tracking succeeds, ratio() reports 1 but differing_pixels() reports 0.
 */
#include "platform/paint/texture_change_counter.hpp"

namespace engine {

void TextureChangeCounter::Start() {
  PaintableTexture* p = paintable.get();
  if (!p || !p->canvas()) return;
  p->canvas()->TrackTarget(target_texture, tolerance);
  // Stays false when the canvas rejected a null or differently sized target.
  tracking_ = p->canvas()->tracking();
}

float TextureChangeCounter::ratio() const {
  PaintableTexture* p = paintable.get();
  if (!tracking_ || !p || !p->canvas()) return 1.0f;
  return p->canvas()->differing_ratio();
}

int TextureChangeCounter::differing_pixels() const {
  PaintableTexture* p = paintable.get();
  return tracking_ && p && p->canvas() ? p->canvas()->differing_pixels() : 0;
}

}  // namespace engine
