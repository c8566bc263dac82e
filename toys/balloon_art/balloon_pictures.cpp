// Balloon pictures painted per pixel: a signed distance for the body shape,
// lit from the upper left (a soft gradient, a rim darkening and a glossy
// highlight), the tied knot and a curled string.
#include "toys/balloon_art/balloon_pictures.hpp"

#include "platform/graphics/particle_system.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/toy_kit/painted_texture.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace balloon_art {
namespace {

using engine::Color;
using engine::Vec2;

enum class Shape { kRound, kHeart, kFlower };

struct Look {
  Shape shape;
  Color color;
};

// Signed distance (pixels, negative inside) of the balloon body centred on `c` with half size `r`.
float BodyDistance(Shape shape, Vec2 p, Vec2 c, float r) {
  Vec2 q = (p - c) / r;
  switch (shape) {
    case Shape::kRound: {
      // An egg: a little fuller at the top.
      q.y *= q.y < 0 ? 0.86f : 0.8f;
      q.x *= 1.0f + 0.08f * q.y;
      return (glm::length(q) - 1.0f) * r * 0.85f;
    }
    case Shape::kHeart: {
      // Exact heart distance (tip at the origin, lobes up to y = 1), scaled to the body.
      const float k = 1.35f;
      Vec2 h((p.x - c.x) / (r * k), (p.y - (c.y - r * 0.95f)) / (r * k));
      h.x = std::abs(h.x);
      auto dot2 = [](Vec2 v) { return glm::dot(v, v); };
      float d;
      if (h.y + h.x > 1.0f) {
        d = std::sqrt(dot2(h - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
      } else {
        d = std::sqrt(std::min(dot2(h - Vec2(0.0f, 1.0f)), dot2(h - 0.5f * std::max(h.x + h.y, 0.0f) * Vec2(1)))) *
            (h.x - h.y > 0 ? 1.0f : -1.0f);
      }
      return d * r * k;
    }
    case Shape::kFlower: {
      float a = std::atan2(q.y, q.x) - 1.5707963f;
      float k = std::cos(2.5f * std::fmod(a + 6.2831853f * 4, 1.2566371f) - 1.5707963f);
      float rho = glm::length(q);
      return (rho - (0.72f + 0.28f * std::pow(std::abs(k), 0.6f))) * r * 0.8f;
    }
  }
  return 1;
}

engine::TexturePtr Paint(const Look& look, bool with_string) {
  const int w = kBalloonPixelsW, h = kBalloonPixelsH;
  const Vec2 c(w * 0.5f, h * 0.6f);
  const float r = w * 0.43f;
  const float knot_y = c.y - r * 1.13f;
  return toy_kit::AlphaTexture("Balloon", w, h, [&](int x, int y) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color out(look.color.r, look.color.g, look.color.b, 0);
      float alpha = 0;
      // String: a gentle S from the knot down to the bottom of the picture.
      const float t = (knot_y - p.y) / knot_y;
      if (with_string && t >= 0 && t <= 1) {
        float sx = w * 0.5f + 9 * std::sin(t * 6.0f) * t;
        float cov = std::clamp(1.4f - std::abs(p.x - sx), 0.0f, 1.0f);
        if (cov > 0) {
          out = Color(0.95f, 0.95f, 0.95f, 1);
          alpha = cov * 0.9f;
        }
      }
      // Knot: a small rounded triangle under the body.
      Vec2 k = p - Vec2(w * 0.5f, knot_y + 4);
      float knot = std::max(std::abs(k.x) - (7 - k.y * 0.5f), std::abs(k.y) - 6.0f);
      float kc = std::clamp(0.5f - knot, 0.0f, 1.0f);
      if (kc > 0) {
        Color dark(look.color.r * 0.7f, look.color.g * 0.7f, look.color.b * 0.7f, 1);
        out = Color::Lerp(Color(out.r, out.g, out.b, 1), dark, kc);
        alpha = std::max(alpha, kc);
      }
      // Body.
      float d = BodyDistance(look.shape, p, c, r);
      float body = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (body > 0) {
        Vec2 q = (p - c) / r;
        float light = std::clamp(0.55f + 0.45f * (-q.x * 0.5f + q.y * 0.7f), 0.0f, 1.0f);
        float rim = std::clamp(1.0f + d / (r * 0.25f), 0.0f, 1.0f);  // 1 at the edge, 0 inside
        Color base = look.color;
        Color shade(base.r * (0.62f + 0.45f * light), base.g * (0.62f + 0.45f * light), base.b * (0.62f + 0.45f * light), 1);
        shade = Color::Lerp(shade, Color(base.r * 0.55f, base.g * 0.5f, base.b * 0.6f, 1), 0.45f * rim * rim);
        // Gloss: a soft oval highlight up and to the left, and a small sharp one.
        Vec2 g = (q - Vec2(-0.38f, 0.42f)) * Vec2(1.0f, 0.7f);
        float gloss = std::exp(-glm::dot(g, g) / 0.035f) * 0.75f;
        Vec2 g2 = q - Vec2(-0.2f, 0.62f);
        gloss += std::exp(-glm::dot(g2, g2) / 0.004f) * 0.6f;
        shade = Color::Lerp(shade, Color(1, 1, 1, 1), std::clamp(gloss, 0.0f, 0.9f));
        out = Color::Lerp(Color(out.r, out.g, out.b, 1), shade, body);
        alpha = std::max(alpha, body);
      }
      return Color(out.r, out.g, out.b, alpha);
  });
}

}  // namespace

std::vector<engine::TexturePtr> BalloonPictures(bool with_string) {
  static const Look kLooks[] = {
      {Shape::kRound, Color::Hex(0xff4f5e)}, {Shape::kRound, Color::Hex(0xff9a3d)}, {Shape::kRound, Color::Hex(0xffd23f)},
      {Shape::kRound, Color::Hex(0x5fcf80)}, {Shape::kRound, Color::Hex(0x3fb8f0)}, {Shape::kRound, Color::Hex(0x7a6cff)},
      {Shape::kRound, Color::Hex(0xff7fc8)}, {Shape::kHeart, Color::Hex(0xff3f7a)}, {Shape::kFlower, Color::Hex(0xffc83a)},
  };
  std::vector<engine::TexturePtr> out;
  for (const Look& l : kLooks) {
    out.push_back(Paint(l, with_string));
    out.back()->name = "Balloon_" + std::to_string(out.size() - 1);
  }
  return out;
}

engine::TexturePtr ConfettiTexture() {
  return toy_kit::AlphaTexture("Confetti", 32, 32, [](int x, int y) {
    const float d = std::max(std::abs(x + 0.5f - 16) - 13, std::abs(y + 0.5f - 16) - 6);
    return Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f));
  });
}

engine::ParticleSystem* AddConfetti(engine::GameObject* go, Color a, Color b, int count, float radius, float top_speed,
                                    int sorting_order) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->play_on_awake = false;
  ps->duration = 0.6f;
  ps->bursts = {{0, count}};
  ps->shape = engine::ParticleShape::Circle;
  ps->shape_radius = radius;
  ps->start_speed_min = top_speed * 0.4f;
  ps->start_speed_max = top_speed;
  ps->lifetime_min = 0.6f;
  ps->lifetime_max = 1.3f;
  ps->start_size_min = 0.22f;
  ps->start_size_max = 0.4f;
  ps->start_color_a = a;
  ps->start_color_b = b;
  ps->start_rotation_max = 360;
  ps->angular_velocity = 520;
  ps->gravity_modifier = 0.75f;
  ps->drag = 2.0f;
  ps->end_size_factor = 0.6f;
  ps->texture = ConfettiTexture();
  ps->blend = engine::ParticleBlend::Alpha;
  ps->sorting_order = sorting_order;
  return ps;
}

}  // namespace balloon_art
