// Pixel painter: anti-aliased shapes from signed distances, additive glows
// and row fills painted straight into an 8-bit RGBA buffer, row 0 at the
// bottom, y up, pixel centres at +0.5. Toys paint their card pictures and
// backdrops with it. Shapes use coverage = clamp(0.5 - d, 0, 1) with `d` the
// signed distance in pixels (negative inside); pixels outside the buffer are
// ignored.
//
//   engine::content::PixelPainter p(w, h, rgba);
//   p.FillRows([&](int y) { return Color::Lerp(bottom, top, y / float(h)); });
//   p.Circle({w * 0.5f, h * 0.5f}, 40, Color::Hex(0xff8fab));
#pragma once

#include "platform/math/math_types.hpp"

#include <algorithm>
#include <vector>

namespace engine::content {

class PixelPainter {
 public:
  /// Paints over `rgba`, which must hold w * h RGBA pixels.
  PixelPainter(int w, int h, std::vector<unsigned char>& rgba) : w_(w), h_(h), rgba_(rgba) {}

  /// Buffer width in pixels.
  int width() const { return w_; }
  /// Buffer height in pixels.
  int height() const { return h_; }

  /// Blends `c` over pixel (x, y) by its alpha times `coverage` (rounded to nearest); the pixel ends opaque.
  void Blend(int x, int y, Color c, float coverage);
  /// Adds light to pixel (x, y): `c` scaled by `amount`, each channel capped at 255; alpha is kept.
  void Add(int x, int y, Color c, float amount);
  /// Writes `c` (clamped to [0, 1], rounded half up) into pixel (x, y), opaque.
  void Store(int x, int y, Color c);

  /// Paints every row y opaquely in `row_color(y)`.
  template <class F>
  void FillRows(F row_color) {
    for (int y = 0; y < h_; ++y) {
      Color c = row_color(y);
      for (int x = 0; x < w_; ++x) Blend(x, y, c, 1);
    }
  }
  /// Fills where `sdf(p)` (pixels, negative inside) is below zero, over the box [x0, x1] x [y0, y1] plus 2 pixels.
  template <class F>
  void Shape(float x0, float y0, float x1, float y1, Color c, F sdf) {
    for (int y = std::max(0, int(y0) - 2); y <= std::min(h_ - 1, int(y1) + 2); ++y)
      for (int x = std::max(0, int(x0) - 2); x <= std::min(w_ - 1, int(x1) + 2); ++x)
        Blend(x, y, c, std::clamp(0.5f - sdf(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f));
  }
  /// Fills below the curve y = top(x) in every column, anti-aliased along the curve.
  template <class F>
  void FillBelow(F top, Color color) {
    for (int x = 0; x < w_; ++x) {
      float t = top(x);
      for (int y = 0; y <= std::min(h_ - 1, int(t) + 1); ++y) Blend(x, y, color, std::clamp(t - y, 0.0f, 1.0f));
    }
  }

  /// A disc of radius `r` round `c`.
  void Circle(Vec2 c, float r, Color color);
  /// A soft disc: full colour inside `r`, fading out over `soft` pixels beyond.
  void SoftCircle(Vec2 c, float r, float soft, Color color);
  /// A rectangle of half size `half` with corners of radius `r`, turned `angle_deg` counter-clockwise about `c`.
  void RoundRect(Vec2 c, Vec2 half, float r, Color color, float angle_deg = 0);
  /// A round-capped stroke of `width` from `a` to `b`.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  /// Soft additive glow of radius `r`, falling off as strength * (1 - d / r)^2.
  void Glow(Vec2 c, float r, Color color, float strength);

  /// Coverage 0..1 of a pixel at signed distance `sdf` (pixels, negative inside) from a shape's edge.
  static float Coverage(float sdf) { return std::clamp(0.5f - sdf, 0.0f, 1.0f); }
  /// Signed distance (pixels) from `p` to a rectangle of half size `half` round `center` with corners of `radius`.
  static float RoundedRectSdf(Vec2 p, Vec2 center, Vec2 half, float radius) {
    Vec2 q = glm::abs(p - center) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  }
  /// Moves `dst` toward `src` made opaque by `a` (for pictures composed per pixel in float).
  static void Mix(Color& dst, Color src, float a) { dst = Color::Lerp(dst, Color(src.r, src.g, src.b, 1), a); }

 private:
  int w_, h_;
  std::vector<unsigned char>& rgba_;
};

}  // namespace engine::content
