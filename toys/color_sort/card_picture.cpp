/*
 * Fills an RGBA buffer with a still picture, painting from back to front: a vertical two-colour
 * backdrop, a gradient bar near the top, then six rounded tiles, each over its own shadow and
 * under its optional gloss.
 */
#include "toys/color_sort/card_picture.hpp"

#include "platform/content/pixel_painter.hpp"

#include <algorithm>

namespace color_sort {

using engine::Color;
using engine::Vec2;

void PaintRowPicture(int w, int h, std::vector<unsigned char>& rgba, const RowPictureDesc& d) {
  rgba.assign(size_t(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(d.background_bottom, d.background_top, y / float(h)); });
  const float s = float(std::min(w, h));
  constexpr int n = 6;
  const float tw = s * 0.1f, gap = s * 0.025f, th = s * 0.5f;
  // Centre of the first tile, chosen so that the row is centred. With w = h = 100 the row is 6 *
  // 10 + 5 * 2.5 = 72.5 wide, so x0 = 50 - 36.25 + 5 = 18.75.
  const float x0 = w * 0.5f - (n * tw + (n - 1) * gap) * 0.5f + tw * 0.5f;
  auto shade = [&](int i) { return Color::Lerp(d.strongest, d.palest, i / float(n - 1)); };
  for (int x = int(w * 0.18f); x < int(w * 0.82f); ++x) {
    const float t = (x - w * 0.18f) / (w * 0.64f);
    for (int y = int(h * 0.8f); y < int(h * 0.87f); ++y) p.Store(x, y, Color::Lerp(shade(0), shade(n - 1), t));
  }
  for (int k = 0; k < n; ++k) {
    const Vec2 c(x0 + k * (tw + gap), h * 0.42f + (k == d.lifted ? s * 0.08f : 0));
    p.RoundRect(c + Vec2(s * 0.008f, -s * 0.014f), {tw * 0.5f, th * 0.5f}, s * 0.028f, d.shadow);
    p.RoundRect(c, {tw * 0.5f, th * 0.5f}, s * 0.028f, shade(d.order[k]));
    if (d.gloss) p.RoundRect(c + Vec2(-tw * 0.22f, 0), {tw * 0.08f, th * 0.44f}, s * 0.01f, Color(1, 1, 1, 0.3f));
  }
}

}  // namespace color_sort
