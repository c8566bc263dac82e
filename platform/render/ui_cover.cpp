/*
 * Searches UI quads from the last back to the first, so the first hit is the latest quad that
 * hides everything before it. Position and style are tested before the texture, whose opacity the
 * caller's callback decides.
 */
#include "platform/render/ui_cover.hpp"

namespace engine {

bool OpaqueTexture(const TextureData& texture) {
  if (texture.format != PixelFormat::kRgba8 || !texture.has_pixels()) return false;
  const size_t bytes = texture.byte_size();
  // Index 3 is the first pixel's alpha byte; steps of 4 reach the next ones.
  for (size_t i = 3; i < bytes; i += 4)
    if (texture.rgba[i] != 255) return false;
  return true;
}

bool CoversCanvas(const UiQuad& q, Vec2 canvas, const std::function<bool(const TexturePtr&)>& opaque) {
  const bool whole = q.rect.x <= 0 && q.rect.y <= 0 && q.rect.x + q.rect.width >= canvas.x &&
                     q.rect.y + q.rect.height >= canvas.y;
  const bool plain = q.color.a >= 1.0f && q.corner_radius <= 0 && q.softness <= 0 && q.rotation_degrees == 0 &&
                     q.fill == UiFill::None && (q.clip.width <= 0 || q.clip.height <= 0);
  return whole && plain && (!q.texture || opaque(q.texture));
}

UiQuadIndex FirstShownUiQuad(const std::vector<UiDrawList>& lists, Vec2 target,
                             const std::function<bool(const TexturePtr&)>& opaque) {
  for (size_t l = lists.size(); l-- > 0;) {
    const UiDrawList& list = lists[l];
    const Vec2 canvas = list.canvas_size.x > 0 && list.canvas_size.y > 0 ? list.canvas_size : target;
    for (size_t q = list.quads.size(); q-- > 0;)
      if (CoversCanvas(list.quads[q], canvas, opaque)) return {l, q};
  }
  // Also the result for empty lists, so {0, 0} need not name an existing quad.
  return {};
}

}  // namespace engine
