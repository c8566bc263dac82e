// Broken glass (scene 55): a window pane over a sunny garden, seen straight
// on by an orthographic camera; spider-web cracks appear under the finger.
// Also the crack pictures and the card picture.
//
// Sections: palette, art (view, crack), the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_55/broken_glass_controller.hpp"
#include "toys/Game_55/crack_look.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Game_55 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

constexpr float kOrthoSize = 8.0f;  // half the screen height in world units
constexpr float kPi = 3.14159265f;
constexpr Color kSkyTop = Color::Hex(0x7fb8ee);
constexpr Color kSkyLow = Color::Hex(0xd7ecfb);
constexpr Color kFrame = Color::Hex(0xf3efe6);

// ---- Art: the view through the window -----------------------------------------

/// Sky, soft clouds, two rows of hills, a tree and the glass's own sheen.
void PaintView(PixelPainter& p, bool frame) {
  const int w = p.width(), h = p.height();
  // Sizes are written for a picture 540 pixels wide and scaled by s, so a 270-pixel card halves
  // them.
  const float s = w / 540.0f;
  // Row 0 is the bottom of the picture, so y grows upwards. The power 0.8 brings the upper colour
  // in early: halfway up, the blend is already about 0.57.
  p.FillRows([h](int y) { return Color::Lerp(kSkyLow, kSkyTop, std::pow(static_cast<float>(y) / (h - 1), 0.8f)); });
  p.Glow({w * 0.78f, h * 0.8f}, w * 0.5f, Color::Hex(0xfff4d0), 0.45f);
  // The fixed seed keeps the view the same from one painting to the next. Clouds and tree share
  // this generator, so an extra draw in the cloud loop would also reshape the tree.
  toy_kit::PaintRng rng{17u};
  for (int i = 0; i < 4; ++i) {
    Vec2 c(rng.Range(0.1f, 0.9f) * w, rng.Range(0.58f, 0.88f) * h);
    const float cw = rng.Range(60, 95) * s;
    p.RoundRect(c, Vec2(cw, 16 * s), 16 * s, Color(1, 1, 1, 0.85f));
    for (int k = 0; k < 4; ++k) {
      float x = c.x + (k - 1.5f) * cw * 0.45f + rng.Range(-8, 8) * s;
      // The two inner puffs are larger than the outer two, which gives the cloud its domed top.
      float r = (k == 1 || k == 2 ? rng.Range(30, 40) : rng.Range(18, 26)) * s;
      p.SoftCircle(Vec2(x, c.y + r * 0.55f), r, 3 * s, Color(1, 1, 1, 0.85f));
    }
  }
  auto hills = [&](float base, float amp, float f, float ph, Color c) {
    p.FillBelow([=](int x) { return h * (base + amp * std::sin(x / float(w) * f + ph)); }, c);
  };
  // Painted from far to near: each later row has a lower base and covers the foot of the one
  // behind it.
  hills(0.36f, 0.035f, 5.0f, 0.6f, Color::Hex(0x9fd39a));
  hills(0.27f, 0.04f, 3.6f, 2.2f, Color::Hex(0x6fbf73));
  hills(0.16f, 0.025f, 7.0f, 4.0f, Color::Hex(0x4e9f5d));
  // A round tree on the near hill.
  const Vec2 tree(w * 0.27f, h * 0.25f);
  p.RoundRect(tree + Vec2(0, -28 * s), Vec2(7 * s, 34 * s), 3 * s, Color::Hex(0x7a5236));
  for (int k = 0; k < 6; ++k)
    p.SoftCircle(tree + Vec2(rng.Range(-30, 30) * s, rng.Range(10, 60) * s), rng.Range(26, 38) * s, 2 * s,
                 Color::Lerp(Color::Hex(0x3f8f4f), Color::Hex(0x5cae5e), rng.Next()));
  // Sheen of the glass: two broad pale diagonal bands.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // d runs from 0 at the bottom left to about 1 at the top right, and is constant along
      // slanted lines. The two bell curves peak at 0.32 and 0.4, which makes the bands.
      float d = (x + y * 0.6f) / (w + h * 0.6f);
      float band = std::exp(-std::pow((d - 0.32f) / 0.035f, 2.0f)) * 0.1f + std::exp(-std::pow((d - 0.4f) / 0.015f, 2.0f)) * 0.08f;
      if (band > 0.003f) p.Add(x, y, Color(1, 1, 1, 1), band);
    }
  if (!frame) return;
  // Painted wooden frame round the pane with a soft inner shadow.
  const float fw = 26 * s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance to the nearest side, so one test handles all four sides and the corners. At 540
      // wide the frame covers distances below 26, brightening from 0.9 to 1.0 inwards; the shadow
      // then fades from 0.25 to nothing over 10 more pixels.
      float edge = std::min({static_cast<float>(x), static_cast<float>(w - 1 - x), static_cast<float>(y),
                             static_cast<float>(h - 1 - y)});
      if (edge < fw) {
        float shade = 0.9f + 0.1f * (edge / fw);
        p.Store(x, y, Color(kFrame.r * shade, kFrame.g * shade, kFrame.b * shade, 1));
      } else if (edge < fw + 10 * s) {
        p.Blend(x, y, Color(0.1f, 0.15f, 0.25f, 1), 0.25f * (1 - (edge - fw) / (10 * s)));
      }
    }
}

// ---- Art: a crack ----------------------------------------------------------------

/// Coverage of crack lines, kept as the maximum of the strokes: a dark fissure and its bright edge.
struct CrackCanvas {
  int size;
  std::vector<float> alpha, glint;
  // glint is initialised as a copy of alpha, so alpha has to stay declared before it.
  explicit CrackCanvas(int n) : size(n), alpha(static_cast<size_t>(n) * n, 0), glint(alpha) {}
  void Line(Vec2 a, Vec2 b, float width, float strength) {
    Stroke(alpha, a, b, width, strength);
    // The bright edge is the same stroke moved 1.3 pixels left and up and made thinner, as if
    // light caught one side of the fissure.
    Stroke(glint, a + Vec2(-1.3f, 1.3f), b + Vec2(-1.3f, 1.3f), width * 0.7f, strength);
  }
  void Stroke(std::vector<float>& layer, Vec2 a, Vec2 b, float width, float strength) {
    // Only the box round the segment is visited, widened for the soft edge. The loops clamp it to
    // the canvas, so strokes that run past the border are cut off and do not write outside the
    // layer.
    Vec2 lo = glm::min(a, b) - Vec2(width + 2), hi = glm::max(a, b) + Vec2(width + 2);
    for (int y = std::max(0, int(lo.y)); y <= std::min(size - 1, int(hi.y)); ++y)
      for (int x = std::max(0, int(lo.x)); x <= std::min(size - 1, int(hi.x)); ++x) {
        Vec2 p(x + 0.5f, y + 0.5f), ab = b - a;
        // Position of the nearest point along the segment. Clamping to 0..1 gives rounded ends,
        // and the small floor avoids a division by zero when a and b coincide.
        float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
        float d = glm::length(p - (a + ab * t));
        // A soft edge one pixel wide: for width 2, coverage is full up to 0.5 from the line, half
        // at 1 and zero from 1.5.
        float cov = std::clamp(width * 0.5f + 0.5f - d, 0.0f, 1.0f) * strength;
        float& dst = layer[static_cast<size_t>(y) * size + x];
        // Taking the maximum keeps joints and crossings from growing denser than the strokes that
        // meet there.
        dst = std::max(dst, cov);
      }
  }
};

/// A spider-web crack: jagged rays from the impact, rings joining them, small chips at the centre.
engine::TexturePtr CrackTexture(uint32_t seed) {
  const int n = 512;
  CrackCanvas c(n);
  // The shape depends on the seed and on the order of the draws, so adding or moving a draw
  // changes the existing cracks.
  toy_kit::PaintRng rng{seed};
  const Vec2 o(n * 0.5f, n * 0.5f);
  const int rays = 9 + static_cast<int>(rng.Next() * 4);
  std::vector<float> angles;
  // Each ray strays by at most 0.3 of its slot. With 10 rays the slot is 36 degrees, so neighbours
  // stay at least 14.4 degrees apart and in order, which the rings rely on when they join ray i to
  // ray i + 1.
  for (int i = 0; i < rays; ++i) angles.push_back((i + rng.Range(-0.3f, 0.3f)) * 2 * kPi / rays);
  std::vector<std::vector<Vec2>> paths;
  for (float a0 : angles) {
    std::vector<Vec2> path{o};
    float a = a0, r = 0;
    const float reach = n * rng.Range(0.34f, 0.49f);
    // The last step may overshoot reach by up to 26 pixels, to about 277 from the centre, while
    // the border is 256 away; the canvas clips the rest.
    while (r < reach) {
      r += rng.Range(10, 26);
      a += rng.Range(-0.09f, 0.09f);
      path.push_back(o + Vec2(std::cos(a), std::sin(a)) * r);
    }
    for (size_t k = 1; k < path.size(); ++k) {
      // Towards the tip the ray thins from 3.4 to about 1.6 and weakens from 1 to about 0.65.
      float t = static_cast<float>(k) / path.size();
      c.Line(path[k - 1], path[k], 3.4f - 1.8f * t, 1.0f - 0.35f * t);
    }
    // A branch or two off each ray.
    for (int b = 0; b < 2; ++b) {
      // The size test also guards the next line, where size() - 4 is unsigned and would wrap round
      // for a shorter path.
      if (rng.Next() < 0.4f || path.size() < 5) continue;
      // Branches leave the ray between index 2 and size - 3, so they keep clear of the impact and
      // the tip: for 12 points, indices 2 to 9.
      size_t from = 2 + static_cast<size_t>(rng.Next() * (path.size() - 4));
      Vec2 p = path[from];
      float ba = a0 + (rng.Next() < 0.5f ? -1.0f : 1.0f) * rng.Range(0.35f, 0.7f);
      for (int k = 0; k < 4; ++k) {
        Vec2 q = p + Vec2(std::cos(ba), std::sin(ba)) * rng.Range(10, 22);
        c.Line(p, q, 1.8f, 0.75f);
        p = q;
        ba += rng.Range(-0.2f, 0.2f);
      }
    }
    paths.push_back(std::move(path));
  }
  // Rings: bowed segments between neighbouring rays at a few radii.
  for (float ring : {0.07f, 0.15f, 0.26f, 0.37f}) {
    for (size_t i = 0; i < paths.size(); ++i) {
      // Gaps make the web irregular: about a fifth of the segments are dropped on the three inner
      // rings and over half on the outer one.
      if (rng.Next() < (ring > 0.3f ? 0.55f : 0.2f)) continue;
      const auto& pa = paths[i];
      const auto& pb = paths[(i + 1) % paths.size()];
      auto at = [&](const std::vector<Vec2>& path) {
        // The radius is drawn anew for each end, so a segment's two ends need not lie at the same
        // distance. A ray too short for the ring lends its tip.
        float want = ring * n * rng.Range(0.9f, 1.1f);
        for (const Vec2& q : path)
          if (glm::length(q - o) >= want) return q;
        return path.back();
      };
      Vec2 a = at(pa), b = at(pb);
      Vec2 mid = (a + b) * 0.5f;
      mid = o + (mid - o) * rng.Range(0.86f, 0.95f);  // bowed towards the impact
      c.Line(a, mid, 2.0f, 0.85f);
      c.Line(mid, b, 2.0f, 0.85f);
    }
  }
  // The crushed spot at the impact.
  for (int k = 0; k < 14; ++k) {
    float a = rng.Range(0, 2 * kPi), r = rng.Range(2, 14);
    Vec2 p = o + Vec2(std::cos(a), std::sin(a)) * r;
    // Turning by 1.7 radians, about 97 degrees, lays each chip across the direction from the
    // centre.
    c.Line(p, p + Vec2(std::cos(a + 1.7f), std::sin(a + 1.7f)) * rng.Range(5, 12), 1.6f, 1.0f);
  }
  return toy_kit::AlphaTexture("GlassCrack", n, n, [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * n + x;
    // The bright edge over the dark fissure, and a faint frosted halo round the impact.
    const float g = c.glint[i], f = c.alpha[i] * 0.8f;
    const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - o) / (n * 0.5f);
    const float halo = 0.3f * std::exp(-d * d / 0.006f);
    // The strongest of the three layers sets the opacity. The fissure was scaled by 0.8, so where
    // both lines are equally strong the bright edge wins.
    const float a = std::max({g, f, halo});
    // Share of the bright layers in the opacity: fissure alone gives 0 and the dark tone (70, 86,
    // 104), while a winning edge or halo gives 1 and white. The test avoids 0 / 0 on empty pixels.
    const float bright = a > 0 ? std::max(g, halo) / a : 1.0f;
    return Color((70 + 185 * bright) / 255.0f, (86 + 169 * bright) / 255.0f, (104 + 151 * bright) / 255.0f, a);
  });
}

GameObject* MakeCrackTemplate() {
  // Opened before Create and kept until the function returns, so the whole crack is built inside
  // the template scope.
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* go = GameObject::Create("Crack");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->size = {4.2f, 4.2f};
  sprite->sorting_order = 5;
  auto* look = go->AddComponent<CrackLook>();
  // The pictures are painted once, while the scene is built; cracks shown later just choose among
  // these three.
  for (uint32_t seed : {3u, 8u, 21u}) look->pictures.push_back(CrackTexture(seed));
  sprite->sprite = look->pictures.front();
  return go;
}

// ---- The scene ---------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kFrame;
  stage.orthographic_size = kOrthoSize;
  engine::Camera* cam = toy_kit::MakeFlatStage(
      stage, "WindowPane", toy_kit::PaintedTexture("WindowView", 540, 960, [](PixelPainter& p) { PaintView(p, true); }));

  GameObject* ctl_go = GameObject::Create("BrokenGlassController");
  auto* source = ctl_go->AddComponent<engine::AudioSource>();
  auto* ctl = ctl_go->AddComponent<BrokenGlassController>();
  ctl->_brokenGlass = MakeCrackTemplate();
  ctl->audioClip = engine::sounds::Request("glass_crack");
  ctl->audioSource = source;
  ctl->mainCamera = cam;
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // The buffer gets its full size, four bytes per pixel, before the painter is set up on it.
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  PaintView(p, true);
  // One crack painted over the view.
  engine::TexturePtr crack = CrackTexture(8u);
  // Crack pixels per card pixel, so that the crack spans 95% of the shorter side: on a 300 by 400
  // card, 512 / 285 is about 1.8.
  const float scale = crack->width / (std::min(w, h) * 0.95f);
  const Vec2 centre(w * 0.55f, h * 0.52f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Vec2 q = (Vec2(x + 0.5f, y + 0.5f) - centre) * scale + Vec2(crack->width * 0.5f);
      // This must precede the casts below, since truncation would turn -0.5 into a valid index 0.
      if (q.x < 0 || q.y < 0 || q.x >= crack->width || q.y >= crack->height) continue;
      const unsigned char* px = &crack->rgba[(static_cast<size_t>(q.y) * crack->width + static_cast<size_t>(q.x)) * 4];
      p.Blend(x, y, Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1), px[3] / 255.0f);
    }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_55, engine::SceneInfo{.index = 55, .name = "Game_55", .display_name = "Broken Glass",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_55
