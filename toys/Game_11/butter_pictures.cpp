// Butter pictures: every picture is composed per pixel in float with straight
// alpha: layers are blended over a transparent start, coverage from signed
// distances in pixels (negative inside), 1 px of anti-aliasing.
#include "toys/Game_11/butter_pictures.hpp"

#include "platform/content/texture_library.hpp"
#include "platform/math/math_types.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Game_11 {
namespace {

using engine::Color;
using engine::Vec2;

const Color kButterTop = Color::Hex(0xffe680);
const Color kButterLight = Color::Hex(0xfff4bf);
const Color kButterSide = Color::Hex(0xf2c443);
const Color kButterEdge = Color::Hex(0xd9a521);

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// `src` over `dst`, straight alpha.
void Over(Color& dst, Color src, float a) {
  a *= src.a;
  const float out = a + dst.a * (1 - a);
  if (out <= 0) return;
  dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / out;
  dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / out;
  dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / out;
  dst.a = out;
}

float RoundRect(Vec2 p, Vec2 c, Vec2 half, float r, float angle_deg = 0) {
  const float a = angle_deg * 3.14159265f / 180.0f;
  Vec2 q = p - c;
  q = Vec2(q.x * std::cos(a) + q.y * std::sin(a), -q.x * std::sin(a) + q.y * std::cos(a));
  const Vec2 d = glm::abs(q) - half + Vec2(r);
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

// A whole pat: soft shadow, the front face, the top face with a sheen and a knife groove.
engine::TexturePtr WholePat(int variant) {
  const float S = kPatPixels;
  const float tilt = variant == 0 ? -4.0f : variant == 1 ? 3.0f : -1.0f;
  const Vec2 half = variant == 2 ? Vec2(S * 0.3f, S * 0.2f) : Vec2(S * 0.28f, S * 0.19f);
  const Vec2 c(S * 0.5f, S * 0.54f);
  const float depth = S * 0.09f;  // the front face below the top
  return engine::content::PaintTexture("butter_whole_" + std::to_string(variant), kPatPixels, kPatPixels, [=](Vec2 p) {
    Color out(0, 0, 0, 0);
    const float shadow = RoundRect(p, c + Vec2(S * 0.02f, -depth - S * 0.03f), half + Vec2(S * 0.02f), S * 0.06f, tilt);
    Over(out, Color(0.35f, 0.22f, 0.08f, 0.3f), std::clamp(0.5f - shadow / (S * 0.05f), 0.0f, 1.0f));
    const float side = RoundRect(p, c + Vec2(0, -depth * 0.5f), half + Vec2(0, depth * 0.5f), S * 0.05f, tilt);
    Over(out, Color::Lerp(kButterEdge, kButterSide, std::clamp((p.y - (c.y - half.y - depth)) / depth, 0.0f, 1.0f)),
         Cover(side));
    const float top = RoundRect(p, c, half, S * 0.05f, tilt);
    if (top < 1) {
      const float t = std::clamp((p.y - (c.y - half.y)) / (2 * half.y), 0.0f, 1.0f);
      Color face = Color::Lerp(kButterTop, kButterLight, t * 0.7f);
      // A sheen band across the top-left, and a faint groove from the knife.
      const float sheen = std::clamp(1 - std::abs((p.x - c.x) * 0.5f + (p.y - c.y) - half.y * 0.35f) / (S * 0.05f), 0.0f, 1.0f);
      face = Color::Lerp(face, Color(1, 1, 1, 1), 0.35f * sheen);
      const float groove = std::abs(p.x - c.x - half.x * 0.25f - (p.y - c.y) * 0.15f);
      if (groove < 1.2f && std::abs(p.y - c.y) < half.y * 0.7f) face = Color::Lerp(face, kButterSide, 0.35f);
      Over(out, face, Cover(top));
      const float edge = std::abs(top + 1.5f);
      if (edge < 1.5f) Over(out, kButterLight, 0.5f * (1 - edge / 1.5f));
    }
    return out;
  });
}

// A squashed pat: a flat splat whose outline wobbles, a rim a shade darker, a
// fingerprint dimple with ridges, and droplets flung around it.
engine::TexturePtr SquashedPat(int variant) {
  const float S = kPatPixels;
  const float ph = 1.7f * variant + 0.4f;
  const Vec2 c(S * 0.5f + (variant - 1) * S * 0.02f, S * 0.48f);
  const Vec2 print = c + Vec2(S * (0.03f - 0.03f * variant), S * 0.02f);
  struct Drop {
    float angle, dist, r;
  };
  const Drop drops[] = {{0.6f + ph, 0.44f, 0.025f}, {2.3f + ph, 0.41f, 0.018f}, {4.1f + ph, 0.45f, 0.022f},
                        {5.3f + ph, 0.40f, 0.014f}};
  return engine::content::PaintTexture("butter_squashed_" + std::to_string(variant), kPatPixels, kPatPixels, [=](Vec2 p) {
    Color out(0, 0, 0, 0);
    const Vec2 q = p - c;
    const float a = std::atan2(q.y, q.x);
    const float R = S * 0.36f * (1 + 0.09f * std::sin(3 * a + ph) + 0.06f * std::sin(5 * a + 2 * ph) +
                                 0.04f * std::sin(8 * a + ph * 3));
    const Vec2 squash(q.x, q.y * 1.35f);  // spread more sideways than up and down
    const float d = glm::length(squash) - R;
    Over(out, Color(0.35f, 0.22f, 0.08f, 0.22f), std::clamp(0.5f - (d + S * 0.02f) / (S * 0.04f), 0.0f, 1.0f));
    for (const Drop& dr : drops) {
      const Vec2 at = c + Vec2(std::cos(dr.angle), std::sin(dr.angle) / 1.35f) * (S * dr.dist);
      const float dd = glm::length(p - at) - S * dr.r;
      Over(out, kButterTop, Cover(dd));
      if (dd < 0) Over(out, kButterLight, 0.6f * std::clamp(-dd / (S * dr.r), 0.0f, 1.0f));
    }
    if (d < 1) {
      Color face = Color::Lerp(kButterSide, kButterTop, std::clamp(-d / (S * 0.05f), 0.0f, 1.0f));
      const float pd = glm::length((p - print) / Vec2(1.0f, 1.25f));
      const float dimple = S * 0.15f;
      if (pd < dimple) {
        // Fingerprint: a shaded bowl with fine concentric ridges, lit from the top left.
        const float t = pd / dimple;
        const Vec2 n = (p - print) / std::max(pd, 1e-3f);
        face = Color::Lerp(face, kButterEdge, 0.28f * (1 - t) * std::clamp(0.5f + 0.5f * (n.y - n.x), 0.0f, 1.0f));
        face = Color::Lerp(face, kButterLight, 0.35f * (1 - t) * std::clamp(0.5f - 0.5f * (n.y - n.x), 0.0f, 1.0f));
        const float ridge = 0.5f + 0.5f * std::sin(pd * 1.1f);
        face = Color::Lerp(face, kButterSide, 0.18f * ridge * (1 - t));
      }
      // Glossy crest around the dimple where the butter was pushed up.
      const float crest = std::abs(pd - dimple * 1.15f);
      if (crest < S * 0.03f) face = Color::Lerp(face, kButterLight, 0.5f * (1 - crest / (S * 0.03f)));
      Over(out, face, Cover(d));
    }
    return out;
  });
}

// The three pictures of `paint`, painted again only when nothing held the last ones (card painters ask from
// worker threads).
std::vector<engine::TexturePtr> Shared(std::vector<std::weak_ptr<engine::TextureData>>& cache,
                                       engine::TexturePtr (*paint)(int)) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<engine::TexturePtr> pics;
  for (const auto& held : cache)
    if (engine::TexturePtr pic = held.lock()) pics.push_back(std::move(pic));
  if (pics.size() == 3) return pics;
  pics.clear();
  cache.clear();
  for (int v = 0; v < 3; ++v) {
    pics.push_back(paint(v));
    cache.push_back(pics.back());
  }
  return pics;
}

}  // namespace

std::vector<engine::TexturePtr> WholePatPictures() {
  static std::vector<std::weak_ptr<engine::TextureData>> cache;
  return Shared(cache, &WholePat);
}

std::vector<engine::TexturePtr> SquashedPatPictures() {
  static std::vector<std::weak_ptr<engine::TextureData>> cache;
  return Shared(cache, &SquashedPat);
}

engine::TexturePtr BoardPicture(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float r = std::min(w, h) * 0.07f;
  return engine::content::PaintTexture("butter_board", width, height, [=](Vec2 p) {
    // Warm wood with wavy grain along y, a rim a shade darker; a hanging hole near the top.
    const float grain = engine::content::Fbm(Vec2(p.x / w * 3.0f, p.y / h * 0.6f), 7, 4);
    const float lines = 0.5f + 0.5f * std::sin((p.x / w * 34.0f + grain * 9.0f) * 3.14159265f);
    Color wood = Color::Lerp(Color::Hex(0xd9a46a), Color::Hex(0xe8bb85), grain);
    wood = Color::Lerp(wood, Color::Hex(0xc48a50), 0.25f * lines * lines);
    const float d = RoundRect(p, Vec2(w, h) * 0.5f, Vec2(w, h) * 0.5f - Vec2(2), r);
    if (d > -w * 0.025f) wood = Color::Lerp(wood, Color::Hex(0xb27742), std::clamp((d + w * 0.025f) / (w * 0.025f), 0.0f, 1.0f) * 0.7f);
    const float hole = glm::length(p - Vec2(w * 0.5f, h * 0.955f)) - w * 0.035f;
    if (hole < 2) wood = Color::Lerp(wood, Color::Hex(0x8a5a2e), Cover(hole) * 0.9f + 0.2f * Cover(hole - 2));
    Color out(0, 0, 0, 0);
    Over(out, wood, Cover(d));
    return out;
  });
}

}  // namespace Game_11
