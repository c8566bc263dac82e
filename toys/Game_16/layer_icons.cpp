/*
 * Turns a layer and a point into glyph coverage, and bakes that coverage into textures. Distance
 * picks the shape function for the layer; the result is negative inside the glyph, zero on its
 * outline and positive outside, so min joins shapes, max with a negated shape cuts a hole, and
 * subtracting a constant thickens a line. LayerGlyph turns that value into coverage, and
 * LayerIconTexture calls it once per pixel when its cache holds no live texture.
 */
#include "toys/Game_16/layer_icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Game_16 {
namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;

// Distance from p to the segment a-b. Clamping t makes points past an end measure to that end; a
// and b must differ, as their squared distance is the divisor.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * t);
}

/// A stroke sampled densely as a polyline (made once per stroke: glyphs are evaluated per pixel).
template <int N>
using Polyline = std::array<Vec2, N + 1>;

template <std::size_t Points>
float DistanceTo(const std::array<Vec2, Points>& line, Vec2 p) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < Points; ++i) best = std::min(best, Segment(p, line[i], line[i + 1]));
  return best;
}

/// The sine stroke y = y0 + amp * sin(freq * x + phase) between x0 and x1.
Polyline<24> WaveLine(float x0, float x1, float y0, float amp, float freq, float phase) {
  Polyline<24> line;
  for (int i = 0; i <= 24; ++i) {
    const float x = x0 + (x1 - x0) * i / 24.0f;
    line[i] = Vec2(x, y0 + amp * std::sin(freq * x + phase));
  }
  return line;
}

/// A rain drop: round bottom, pointed top.
float Drop(Vec2 p, Vec2 c, float r) {
  Vec2 q = p - c;
  float circle = glm::length(q) - r;
  // The cone above the circle, tangent to it, with its tip 1.9 r above the centre.
  const float tip = 1.9f * r, sn = 1 / 1.9f, cs = std::sqrt(1 - sn * sn);
  // The cone term is -r at the centre, since tip * sn = r; -q.y keeps only the part above the
  // centre.
  float side = std::max(std::fabs(q.x) * cs + (q.y - tip) * sn, -q.y);
  return std::min(circle, side);
}

float Flame(Vec2 p) {
  // A round base with a cone tangent to it; the hollow inside is a smaller copy.
  auto teardrop = [&](Vec2 c, float r, float tip_y) {
    float dist = tip_y - c.y, sn = r / dist, cs = std::sqrt(1 - sn * sn);
    float cone = std::max(std::fabs(p.x - c.x) * cs + (p.y - tip_y) * sn, c.y - p.y);
    return std::min(glm::length(p - c) - r, cone);
  };
  float outer = teardrop({0.5f, 0.36f}, 0.26f, 0.95f);
  float inner = teardrop({0.5f, 0.3f}, 0.1f, 0.62f);
  return std::max(outer, -inner);
}

float Star(Vec2 p) {
  Vec2 q = p - Vec2(0.5f, 0.47f);
  float a = std::atan2(q.x, q.y);
  float r = glm::length(q);
  // Distance-ish to a five-pointed star by folding the angle into one point's wedge.
  float seg = 2 * kPi / 5;
  // Adding 10.5 wedges keeps the fmod argument positive over the whole atan2 range and centres a
  // wedge on each point: a = 0 leaves half a wedge, so f = 0.
  float f = std::fmod(a + seg * 10.5f, seg) - seg * 0.5f;
  Vec2 w(std::sin(std::fabs(f)) * r, std::cos(f) * r);
  Vec2 tip(0, 0.38f), valley(std::sin(seg * 0.5f) * 0.16f, std::cos(seg * 0.5f) * 0.16f);
  Vec2 e = valley - tip, n = glm::normalize(Vec2(e.y, -e.x));
  float d = Segment(w, tip, valley);
  // n points towards the star's centre, so a positive dot product means inside.
  return glm::dot(w - tip, n) > 0 ? -d : d;
}

float Keyboard(Vec2 p) {
  Vec2 q = glm::abs(p - Vec2(0.5f, 0.5f)) - Vec2(0.38f, 0.24f) + Vec2(0.07f);
  float body = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - 0.07f;
  // Hollows the body into a band 0.06 wide, where body lies between -0.06 and 0.
  float frame = std::fabs(body + 0.03f) - 0.03f;
  float keys = 1e9f;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 5; ++k) keys = std::min(keys, glm::length(p - Vec2(0.26f + 0.12f * k, 0.58f - 0.11f * row)) - 0.033f);
  keys = std::min(keys, Segment(p, {0.34f, 0.36f}, {0.66f, 0.36f}) - 0.03f);
  return std::min(frame, keys);
}

float Bird(Vec2 p) {
  // Two arcs meeting at the body: a gull seen from afar.
  auto arc = [](Vec2 c, float r, float a0, float a1) {
    Polyline<16> line;
    for (int i = 0; i <= 16; ++i) {
      const float a = a0 + (a1 - a0) * i / 16.0f;
      line[i] = c + r * Vec2(std::cos(a), std::sin(a));
    }
    return line;
  };
  // The angle ranges mirror each other (pi - 2.5 is about 0.64), so the inner ends meet near (0.5,
  // 0.42). Being static, the points are computed on the first call only.
  static const Polyline<16> left = arc({0.31f, 0.38f}, 0.2f, 0.2f, 2.5f), right = arc({0.69f, 0.38f}, 0.2f, 0.64f, 2.94f);
  float wings = std::min(DistanceTo(left, p), DistanceTo(right, p));
  float head = glm::length(p - Vec2(0.5f, 0.36f)) - 0.07f;
  return std::min(wings - 0.045f, head);
}

float Distance(Layer layer, Vec2 p) {
  switch (layer) {
    case Layer::Sea: {
      static const Polyline<24> a = WaveLine(0.12f, 0.88f, 0.58f, 0.07f, 12.0f, 0.0f),
                                b = WaveLine(0.12f, 0.88f, 0.36f, 0.07f, 12.0f, 0.0f);
      return std::min(DistanceTo(a, p), DistanceTo(b, p)) - 0.05f;
    }
    case Layer::Rain:
      return std::min({Drop(p, {0.27f, 0.52f}, 0.13f), Drop(p, {0.68f, 0.6f}, 0.13f), Drop(p, {0.48f, 0.2f}, 0.13f)});
    case Layer::Fire: return Flame(p);
    case Layer::River: {
      static const Polyline<24> a = WaveLine(0.16f, 0.84f, 0.68f, 0.04f, 9.0f, 1.0f),
                                b = WaveLine(0.16f, 0.84f, 0.5f, 0.04f, 9.0f, 1.0f),
                                c = WaveLine(0.16f, 0.84f, 0.32f, 0.04f, 9.0f, 1.0f);
      return std::min({DistanceTo(a, p), DistanceTo(b, p), DistanceTo(c, p)}) - 0.035f;
    }
    case Layer::Bird: return Bird(p);
    case Layer::Star: return Star(p);
    case Layer::Keyboard: return Keyboard(p);
  }
  // Reached only for a value outside the enum; a distance of 1 gives zero coverage at small aa.
  return 1;
}

}  // namespace

// Coverage is 0.5 on the outline, 1 from aa / 2 inside and 0 from aa / 2 outside. The lower bound
// on aa avoids a division by zero.
float LayerGlyph(Layer layer, Vec2 uv, float aa) {
  return std::clamp(0.5f - Distance(layer, uv) / std::max(1e-5f, aa), 0.0f, 1.0f);
}

engine::TexturePtr LayerIconTexture(Layer layer, int size) {
  // Weak references do not keep a texture alive: once its last owner lets go, the next request
  // builds it again.
  static std::map<std::pair<int, int>, std::weak_ptr<engine::TextureData>> cache;
  auto key = std::make_pair(static_cast<int>(layer), size);
  if (auto hit = cache[key].lock()) return hit;
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "LayerIcon" + std::to_string(static_cast<int>(layer));
  tex->width = tex->height = size;
  tex->rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres, so at size 128 the first lies at 0.5 / 128; the soft edge is one
      // pixel wide.
      float a = LayerGlyph(layer, Vec2((x + 0.5f) / size, (y + 0.5f) / size), 1.0f / size);
      tex->Pixel(x, y)[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  tex->release_pixels_after_upload = true;  // only drawn
  cache[key] = tex;
  return tex;
}

}  // namespace Game_16
