// The plum icon, composed per pixel in float so that the fruit's shading
// (a key light from the upper left, a darker crease, a rim of reflected
// light) stays smooth at every size. Coordinates are in units of the icon's
// side, y up. Edges use coverage = clamp(0.5 - d, 0, 1) with d in pixels.
#include "shell/boot/app_icon.hpp"

#include "platform/content/pixel_painter.hpp"

#include <algorithm>
#include <cmath>

namespace shell_ui {
namespace {

using engine::Color;
using engine::Vec2;
using engine::content::PixelPainter;

float Coverage(float d_units, float size) { return std::clamp(0.5f - d_units * size, 0.0f, 1.0f); }

/// Signed distance to a rounded square centred in the unit square.
float TileDistance(Vec2 p) {
  const float half = 0.46f, r = 0.2f;
  Vec2 q(std::abs(p.x - 0.5f) - (half - r), std::abs(p.y - 0.5f) - (half - r));
  Vec2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
  return std::sqrt(outside.x * outside.x + outside.y * outside.y) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

/// The fruit: two overlapping discs make the plum's slight heart at the crease.
float PlumDistance(Vec2 p) {
  auto disc = [&](Vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; };
  return std::min(disc({0.47f, 0.43f}, 0.265f), disc({0.55f, 0.45f}, 0.25f));
}

/// A leaf: the intersection of two discs, turned about its base.
float LeafDistance(Vec2 p) {
  const Vec2 base(0.56f, 0.71f);
  const float a = 0.55f, c = std::cos(a), s = std::sin(a);
  Vec2 q((p.x - base.x) * c + (p.y - base.y) * s, -(p.x - base.x) * s + (p.y - base.y) * c);
  const float len = 0.2f;
  float d1 = std::hypot(q.x - len * 0.5f, q.y + 0.09f) - 0.135f;
  float d2 = std::hypot(q.x - len * 0.5f, q.y - 0.09f) - 0.135f;
  return std::max(d1, d2);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab(b.x - a.x, b.y - a.y), ap(p.x - a.x, p.y - a.y);
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t);
}

Color PlumShade(Vec2 p) {
  const Vec2 centre(0.5f, 0.44f);
  Vec2 d((p.x - centre.x) / 0.27f, (p.y - centre.y) / 0.27f);
  float r2 = std::min(1.0f, d.x * d.x + d.y * d.y);
  float nz = std::sqrt(1.0f - r2);
  // Lambert from the upper left, plus a cool rim at the edge.
  float light = std::clamp(-0.45f * d.x + 0.55f * d.y + 0.7f * nz, 0.0f, 1.0f);
  Color shadow = Color::Hex(0x3a1650), mid = Color::Hex(0x7b2f9e), lit = Color::Hex(0xb45cc9);
  Color c = light < 0.6f ? Color::Lerp(shadow, mid, light / 0.6f) : Color::Lerp(mid, lit, (light - 0.6f) / 0.4f);
  float rim = std::pow(1.0f - nz, 3.0f) * std::clamp(0.5f - d.y, 0.0f, 1.0f);
  c = Color::Lerp(c, Color::Hex(0xd98ee8), 0.35f * rim);
  // The crease: a soft darker groove curving down the right half.
  float groove = std::abs(p.x - (0.575f + 0.06f * (p.y - 0.44f) - 0.25f * (p.y - 0.6f) * (p.y - 0.6f)));
  float crease = std::clamp(1.0f - groove / 0.03f, 0.0f, 1.0f) * std::clamp((p.y - 0.22f) / 0.3f, 0.0f, 1.0f);
  c = Color::Lerp(c, Color::Hex(0x40164f), 0.45f * crease * crease);
  // The bloom: a pale dusty haze over the lower body.
  float bloom = std::clamp((0.42f - p.y) / 0.25f, 0.0f, 1.0f) * (1.0f - crease);
  return Color::Lerp(c, Color::Hex(0x9e86c8), 0.18f * bloom);
}

}  // namespace

engine::TextureData PaintAppIcon(int size) {
  size = std::clamp(size, 8, 1024);
  engine::TextureData image;
  image.name = "app_icon";
  image.width = image.height = size;
  image.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float s = static_cast<float>(size);

  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vec2 p((x + 0.5f) / s, (y + 0.5f) / s);
      float tile = Coverage(TileDistance(p), s);
      if (tile <= 0) continue;
      Color c = Color::Lerp(Color::Hex(0xe6dcff), Color::Hex(0xffe9f2), p.y);
      // A soft shadow under the fruit.
      float shadow = std::hypot((p.x - 0.52f) / 0.28f, (p.y - 0.15f) / 0.06f);
      PixelPainter::Mix(c, Color::Hex(0x6d5a8c), 0.3f * std::clamp(1.0f - shadow, 0.0f, 1.0f));
      // Stem.
      float stem = SegmentDistance(p, {0.515f, 0.66f}, {0.545f, 0.8f}) - 0.018f;
      PixelPainter::Mix(c, Color::Hex(0x6b4a2b), Coverage(stem, s));
      // Fruit.
      float plum = Coverage(PlumDistance(p), s);
      if (plum > 0) PixelPainter::Mix(c, PlumShade(p), plum);
      // Highlight.
      float glint = std::hypot((p.x - 0.39f) / 0.075f, (p.y - 0.55f) / 0.05f);
      PixelPainter::Mix(c, Color::Hex(0xf6e6ff), plum * 0.75f * std::clamp(1.0f - glint, 0.0f, 1.0f));
      // Leaf, with a lighter midrib.
      float leaf = Coverage(LeafDistance(p), s);
      if (leaf > 0) {
        Color green = Color::Lerp(Color::Hex(0x3f9a4e), Color::Hex(0x8fd67a), std::clamp((p.y - 0.68f) / 0.16f, 0.0f, 1.0f));
        PixelPainter::Mix(c, green, leaf);
        float rib = SegmentDistance(p, {0.56f, 0.71f}, {0.72f, 0.81f}) - 0.004f;
        PixelPainter::Mix(c, Color::Hex(0xc8f0b0), leaf * 0.7f * Coverage(rib, s));
      }
      uint8_t* px = image.Pixel(x, y);
      px[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      px[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      px[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      px[3] = static_cast<uint8_t>(std::lround(tile * 255));
    }
  }
  image.Touch();
  return image;
}

}  // namespace shell_ui
