// Pixel painter: per-pixel blend, add and store, and the fixed shapes built
// on PixelPainter::Shape from their signed distances.
#include "platform/content/pixel_painter.hpp"

#include <cmath>
#include <cstddef>

namespace engine::content {

// Writes colours into the caller's RGBA buffer. The shape methods each pair a bounding box with a
// signed-distance lambda and hand both to Shape, which turns distance into coverage and calls
// Blend per pixel, while Glow goes through Add. Blend, Add and Store drop pixels outside the
// buffer themselves. Shapes painted later cover earlier ones, so call order is paint order.
void PixelPainter::Blend(int x, int y, Color c, float coverage) {
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
  unsigned char* p = &rgba_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::lround(p[k] + (src[k] * 255 - p[k]) * a));
  p[3] = 255;
}

void PixelPainter::Add(int x, int y, Color c, float amount) {
  if (amount <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
  unsigned char* p = &rgba_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float src[3] = {c.r, c.g, c.b};
  // The sum is capped before the cast, since 200 + 127.5 would not fit in a byte; fractions are
  // cut off.
  for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::min(255.0f, p[k] + src[k] * 255 * amount));
}

void PixelPainter::Store(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  unsigned char* p = &rgba_[(static_cast<size_t>(y) * w_ + x) * 4];
  // Clamping comes first because casting an out-of-range float to a byte is undefined.
  p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
  p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
  p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
  p[3] = 255;
}

void PixelPainter::Circle(Vec2 c, float r, Color color) {
  Shape(c.x - r, c.y - r, c.x + r, c.y + r, color, [=](Vec2 p) { return glm::length(p - c) - r; });
}

void PixelPainter::SoftCircle(Vec2 c, float r, float soft, Color color) {
  Shape(c.x - r - soft, c.y - r - soft, c.x + r + soft, c.y + r + soft, color,
        [=](Vec2 p) { return (glm::length(p - c) - r) / std::max(1.0f, soft) * 2.0f; });
}

void PixelPainter::RoundRect(Vec2 c, Vec2 half, float r, Color color, float angle_deg) {
  if (angle_deg == 0) {
    Shape(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, color, [=](Vec2 p) {
      // Measured from the rectangle shrunk by r. With half (20, 10) and r = 4, the centre gives q
      // = (-16, -6) and a distance of -6 - 4 = -10, the nearest side.
      Vec2 q = glm::abs(p - c) - half + Vec2(r);
      return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
    return;
  }
  float ca = std::cos(angle_deg * kDeg2Rad), sa = std::sin(angle_deg * kDeg2Rad);
  // The half diagonal covers the rectangle at any angle: half (30, 40) needs 50.
  float ext = std::hypot(half.x, half.y);
  Shape(c.x - ext, c.y - ext, c.x + ext, c.y + ext, color, [=](Vec2 p) {
    Vec2 d = p - c;
    // Turns the pixel back by the angle, so the unrotated distance applies.
    Vec2 l(d.x * ca + d.y * sa, -d.x * sa + d.y * ca);
    Vec2 q = glm::abs(l) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void PixelPainter::Line(Vec2 a, Vec2 b, float width, Color color) {
  float r = width * 0.5f;
  Shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, color,
        [=](Vec2 p) {
          Vec2 pa = p - a, ba = b - a;
          // Clamping t to the ends makes the round caps. When a equals b the floor avoids 0 / 0
          // and a dot is drawn.
          float t = std::clamp(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)), 0.0f, 1.0f);
          return glm::length(pa - ba * t) - r;
        });
}

void PixelPainter::Glow(Vec2 c, float r, Color color, float strength) {
  for (int y = std::max(0, int(c.y - r)); y <= std::min(h_ - 1, int(c.y + r)); ++y)
    for (int x = std::max(0, int(c.x - r)); x <= std::min(w_ - 1, int(c.x + r)); ++x) {
      float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - c) / r;
      // Halfway out the light is a quarter of strength. A zero radius fails this test and adds
      // nothing.
      if (d < 1) Add(x, y, color, strength * (1 - d) * (1 - d));
    }
}

}  // namespace engine::content
