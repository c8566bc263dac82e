// Fireworks scene: a painted night sky (gradient, stars, a crescent moon,
// hills) behind an orthographic camera, the sparkle that follows the finger,
// the burst templates and the bang. Also the card picture and the
// registration.
//
// Sections: night sky, scene builder, card picture, registration.
#include "toys/Game_13/fire_work.hpp"
#include "toys/Game_13/firework_templates.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game_13 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

constexpr Color kSkyTop = Color::Hex(0x121737);
constexpr Color kSkyMid = Color::Hex(0x33306f);
constexpr Color kSkyLow = Color::Hex(0x6e4b8e);
constexpr Color kHorizonGlow = Color::Hex(0xf0a0a8);
constexpr float kOrthoSize = 8.0f;  // half the screen height in world units

/// Small deterministic generator for painted details.
struct Lcg {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0f;
  }
};

// Night sky -------------------------------------------------------------------

/// Sky gradient with a warm glow above the horizon, stars, a crescent moon and two rows of hills.
void PaintNight(PixelPainter& p, bool moon) {
  const int w = p.width(), h = p.height();
  const float s = w / 540.0f;
  p.FillRows([h](int y) {
    float t = y / float(h - 1);
    return t < 0.35f ? Color::Lerp(kSkyLow, kSkyMid, t / 0.35f) : Color::Lerp(kSkyMid, kSkyTop, (t - 0.35f) / 0.65f);
  });
  p.Glow({w * 0.5f, h * 0.08f}, w * 0.9f, kHorizonGlow, 0.22f);
  Lcg rng{7u};
  for (int i = 0; i < 170; ++i) {
    Vec2 c(rng.Next() * w, h * (0.25f + 0.75f * rng.Next()));
    float r = (0.6f + 1.1f * rng.Next() * rng.Next()) * s;
    float a = 0.35f + 0.65f * rng.Next();
    p.Circle(c, r, Color(1, 0.97f, 0.92f, a));
  }
  for (int i = 0; i < 9; ++i) {
    Vec2 c(rng.Next() * w, h * (0.4f + 0.55f * rng.Next()));
    p.Glow(c, 9 * s, Color(0.8f, 0.85f, 1.0f), 0.35f);
    p.Line(c - Vec2(6 * s, 0), c + Vec2(6 * s, 0), 1.1f * s, Color(1, 1, 1, 0.7f));
    p.Line(c - Vec2(0, 6 * s), c + Vec2(0, 6 * s), 1.1f * s, Color(1, 1, 1, 0.7f));
    p.Circle(c, 1.6f * s, Color(1, 1, 1, 1));
  }
  if (moon) {
    Vec2 m(w * 0.74f, h * 0.76f);
    float r = 30 * s;
    p.Glow(m, r * 3.2f, Color(1.0f, 0.92f, 0.75f), 0.16f);
    Vec2 bite = m + Vec2(r * 0.45f, r * 0.25f);
    p.Shape(m.x - r, m.y - r, m.x + r, m.y + r, Color::Hex(0xfff1c9),
            [=](Vec2 q) { return std::max(glm::length(q - m) - r, -(glm::length(q - bite) - r * 0.85f)); });
  }
  // Hills: far row lighter, near row darker, each a sum of slow waves.
  auto hills = [&](float base, float amp, float f1, float f2, float ph, Color c) {
    p.FillBelow(
        [=](int x) {
          float u = x / float(w);
          return h * (base + amp * (0.6f * std::sin(u * f1 + ph) + 0.4f * std::sin(u * f2 + ph * 1.7f)));
        },
        c);
  };
  hills(0.13f, 0.025f, 5.5f, 13.0f, 0.8f, Color::Hex(0x2f2a5e));
  hills(0.075f, 0.03f, 4.0f, 9.5f, 2.4f, Color::Hex(0x1c1a40));
  // A few pines on the near hills.
  for (int i = 0; i < 7; ++i) {
    float x = w * (0.06f + 0.14f * i + 0.03f * std::sin(i * 2.1f));
    float u = x / w;
    float ground = h * (0.075f + 0.03f * (0.6f * std::sin(u * 4.0f + 2.4f) + 0.4f * std::sin(u * 9.5f + 4.08f)));
    float tall = (26 + 14 * std::fabs(std::sin(i * 1.3f))) * s;
    for (int k = 0; k < 3; ++k) {
      float y0 = ground + tall * (0.15f + 0.28f * k), half = (10 - 2.5f * k) * s;
      p.Shape(x - half, y0, x + half, y0 + tall * 0.45f, Color::Hex(0x15143a), [=](Vec2 q) {
        float t = (q.y - y0) / (tall * 0.45f);
        if (t < 0 || t > 1) return 1.0f + std::min(std::fabs(q.y - y0), std::fabs(q.y - y0 - tall * 0.45f));
        return std::fabs(q.x - x) - half * (1 - t);
      });
    }
  }
}

engine::TexturePtr NightSkyTexture() {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "NightSky";
  tex->width = 540;
  tex->height = 960;
  tex->rgba.assign(static_cast<size_t>(tex->width) * tex->height * 4, 255);
  PixelPainter p(tex->width, tex->height, tex->rgba);
  PaintNight(p, true);
  return tex;
}

// Scene builder -------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kSkyTop;
  rs.ambient_sky = Color::Hex(0x8c8cc8);
  rs.ambient_ground = Color::Hex(0x3a3060);

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographic_size = kOrthoSize;
  cam->near_clip = 0.3f;
  cam->far_clip = 100;
  cam->background_color = kSkyTop;
  cam_go->transform()->SetPosition(Vec3(0, 0, -10));

  GameObject* light_go = GameObject::Create("Directional Light");
  light_go->AddComponent<engine::Light>()->intensity = 0.6f;
  light_go->transform()->SetRotation(engine::math::LookRotation(glm::normalize(Vec3(0.3f, -0.85f, 0.4f))));

  // The sky covers the view of the reference canvas (16 units high, 9 wide); wider screens show the sky colour at the sides.
  toy_kit::MakeBackdrop("NightSky", NightSkyTexture(), {2 * kOrthoSize * 0.5625f * 1.02f, 2 * kOrthoSize * 1.02f},
                        Vec3(0, 0, 40));

  GameObject* mini = MakeMiniFirework();
  GameObject* bang = GameObject::Create("FireworkAudio");
  auto* audio = bang->AddComponent<engine::AudioSource>();
  audio->SetClip(engine::sounds::Request("firework_bang"));

  // Wired while inactive so that its creation step finds the effect it takes its particles from.
  GameObject* ctl = GameObject::Create("FireWork");
  ctl->SetActive(false);
  auto* fw = ctl->AddComponent<FireWork>();
  fw->_mainCamera = cam;
  fw->_tran_MiniFirework = mini->transform();
  for (GameObject* tpl : MakeBurstTemplates()) fw->_tran_Firework.emplace_back(tpl);
  fw->_audio = audio;
  ctl->SetActive(true);
}

// Card picture ----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  PaintNight(p, false);
  const float s = std::min(w, h) / 256.0f;
  // A ring, a willow and a crackle.
  auto ring = [&](Vec2 c, float r, Color color, int n) {
    p.Glow(c, r * 1.5f, color, 0.25f);
    for (int i = 0; i < n; ++i) {
      float a = 6.2831853f * i / n;
      Vec2 d(std::cos(a), std::sin(a));
      p.Line(c + d * r * 0.55f, c + d * r, 2.4f * s, Color(color.r, color.g, color.b, 0.85f));
      p.Circle(c + d * r, 2.6f * s, Color(1, 1, 1, 0.95f));
    }
  };
  ring({w * 0.34f, h * 0.64f}, 52 * s, Color::Hex(0xff7eb6), 18);
  ring({w * 0.34f, h * 0.64f}, 24 * s, Color::Hex(0x7ee8ff), 10);
  Vec2 wc(w * 0.72f, h * 0.72f);
  p.Glow(wc, 70 * s, Color::Hex(0xffc35c), 0.3f);
  for (int i = 0; i < 14; ++i) {
    float a = 6.2831853f * i / 14 + 0.2f;
    Vec2 d(std::cos(a), std::sin(a));
    Vec2 mid = wc + d * (26 * s), end = mid + Vec2(d.x * 14 * s, -18 * s);
    p.Line(wc + d * (6 * s), mid, 2.2f * s, Color::Hex(0xffd98a, 0.9f));
    p.Line(mid, end, 1.8f * s, Color::Hex(0xffb347, 0.7f));
  }
  Lcg rng{3u};
  Vec2 cc(w * 0.62f, h * 0.38f);
  p.Glow(cc, 50 * s, Color::Hex(0x9fd8ff), 0.25f);
  for (int i = 0; i < 22; ++i) {
    float a = rng.Next() * 6.2831853f, r = (14 + 30 * rng.Next()) * s;
    Vec2 q = cc + Vec2(std::cos(a), std::sin(a)) * r;
    p.Glow(q, 6 * s, Color(1, 1, 1), 0.6f);
    p.Circle(q, 1.6f * s, Color(1, 1, 1, 1));
  }
}

}  // namespace
}  // namespace Game_13

// Registration ----------------------------------------------------------------

PL_REGISTER_SCENE(game_13, engine::SceneInfo{.index = 13, .name = "Game_13", .display_name = "Fireworks",
                                             .build = &Game_13::BuildScene, .picture = &Game_13::PaintPicture});
