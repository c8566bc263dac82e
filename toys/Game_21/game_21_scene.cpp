// Barrel smash (scene 21): a barn floor under a warm lamp with five spots
// for barrels, crates and jars, the controller that places and bursts them,
// and the card picture.
//
// Sections: palette, art (floor, wall), the scene, the card picture, registration.
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "toys/Game_21/breakable_art.hpp"
#include "toys/Game_21/broken_controller.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/unlit_under_light.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_21 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Palette -----------------------------------------------------------------

constexpr Color kBackground = Color::Hex(0x3b2a2a);
constexpr Color kPlankA = Color::Hex(0x9c6b45);
constexpr Color kPlankB = Color::Hex(0x8a5b3a);
constexpr Color kWallTop = Color::Hex(0x5b3b36);
constexpr Color kWallLow = Color::Hex(0x8d5a43);

// Spots on the floor: three at the back, two in front.
const Vec3 kSpots[] = {{-1.5f, 0, 2.0f}, {0, 0, 2.0f}, {1.5f, 0, 2.0f}, {-0.85f, 0, -0.9f}, {0.85f, 0, -0.9f}};

// ---- Art ---------------------------------------------------------------------

/// Floor boards running away from the camera, with seams and a little grain.
void PaintBoards(engine::content::PixelPainter& p) {
  const int w = p.width(), h = p.height();
  const int boards = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int board = x * boards / w;
      float u = static_cast<float>(x * boards % w) / w * boards;
      float grain = engine::content::Fbm({x / 6.0f, y / 48.0f}, 3 + board, 3, 0.5f, 2.0f, {w / 6, h / 48});
      Color c = Color::Lerp(board % 2 ? kPlankA : kPlankB, Color::Hex(0xb88457), 0.35f * grain);
      float seam = std::min(u, 1.0f - u) * w / boards;
      if (seam < 1.5f) c = Color::Lerp(c, Color::Hex(0x3e2718), 0.7f);
      if ((y + board * 97) % h < 2) c = Color::Lerp(c, Color::Hex(0x4a2f1f), 0.6f);  // board ends
      p.Store(x, y, c);
    }
}

/// Barn wall: vertical boards darkening upwards and the warm pool of a lamp.
void PaintWall(engine::content::PixelPainter& p) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float t = static_cast<float>(y) / (h - 1);
      Color c = Color::Lerp(kWallLow, kWallTop, t);
      float u = std::fmod(x / (w / 7.0f), 1.0f);
      if (std::min(u, 1 - u) * (w / 7.0f) < 1.5f) c = Color::Lerp(c, Color::Hex(0x2c1b18), 0.55f);
      c = Color::Lerp(c, Color::Hex(0x2c1b18), 0.15f * engine::content::Fbm({x / 9.0f, y / 60.0f}, 4, 3));
      p.Store(x, y, c);
    }
  p.Glow({w * 0.5f, h * 0.62f}, w * 0.75f, Color::Hex(0xffb46a), 0.28f);
}

// ---- The scene ---------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kBackground;
  stage.ambient_sky = Color::Hex(0xffe2c4);
  stage.ambient_ground = Color::Hex(0x6a4a3a);
  stage.ambient_intensity = 0.85f;
  stage.camera_position = {0, 4.6f, -7.9f};
  stage.look_at = Vec3(0, 0.2f, 0.5f);
  stage.field_of_view = 40;
  stage.near_clip = 0.5f;
  stage.sun_direction = {0.35f, -0.8f, 0.5f};
  stage.sun_color = Color::Hex(0xffe8cc);
  stage.sun_intensity = 1.1f;
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // Floor: boards to look at, a slab to stand on.
  GameObject* floor = GameObject::Create("Floor");
  engine::content::PlaneDesc pd;
  pd.size = {12, 12};
  pd.resolution_x = pd.resolution_y = 1;
  // The matte floor lies still under the stage's light: lit, its colours are scaled by the light and lifted by its
  // sheen by 0.015 to 0.023 (linear) across the screen, so it is drawn unlit in those colours.
  auto floor_mat = toy_kit::UnlitUnderLight(toy_kit::PaintedTexture("FloorBoards", 256, 512, PaintBoards, true),
                                            {1.76f, 1.39f, 1.037f}, {0.02f, 0.016f, 0.012f});
  engine::MeshPtr boards = engine::content::Plane(pd);
  for (Vec2& uv : boards->uvs) uv *= 3.0f;  // boards about half a unit wide
  floor->AddComponent<engine::MeshRenderer>(boards, floor_mat);
  floor->transform()->SetPosition({0, 0, 2});
  GameObject* ground = GameObject::Create("Ground");
  auto* slab = ground->AddComponent<engine::BoxCollider>();
  slab->size = {30, 1, 30};
  ground->transform()->SetPosition({0, -0.5f, 0});

  toy_kit::MakeBackdrop("BarnWall", toy_kit::PaintedTexture("BarnWall", 360, 360, PaintWall), {12, 12}, {0, 6 - 0.02f, 8});

  std::vector<engine::Ref<engine::Transform>> spots;
  for (size_t i = 0; i < std::size(kSpots); ++i) {
    GameObject* spot = GameObject::Create("Spot_" + std::to_string(i));
    spot->transform()->SetPosition(kSpots[i] + Vec3(0, 0.002f, 0));
    spots.emplace_back(spot->transform());
  }

  GameObject* ctl_go = GameObject::Create("BrokenController");
  auto* ctl = ctl_go->AddComponent<BrokenController>();
  ctl->_layerCheck = engine::LayerMask({kBreakableLayer});
  ctl->_rangeCheck = 40;
  ctl->_mainCamera = cam;
  ctl->_transPoint = spots;
  for (GameObject* tpl : MakeBreakableTemplates()) ctl->_objCreates.emplace_back(tpl);
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([h](int y) { return Color::Lerp(kWallLow, kWallTop, static_cast<float>(y) / (h - 1)); });
  p.Glow({w * 0.5f, h * 0.6f}, w * 0.7f, Color::Hex(0xffb46a), 0.3f);
  p.FillBelow([h](int) { return h * 0.24f; }, kPlankB);
  const float s = std::min(w, h) / 256.0f;
  // A whole barrel on the left: bulging staves, iron hoops, the lid's rim.
  const Color wood = Color::Hex(0xc18a52), dark = Color::Hex(0x6e4424), iron = Color::Hex(0x3e393a);
  const float cx = w * 0.38f, y0 = h * 0.2f, bh = h * 0.5f, half = w * 0.19f;
  auto half_at = [=](float y) {
    float t = (y - y0) / bh * 2 - 1;
    return half * (1.0f - 0.16f * t * t);
  };
  p.SoftCircle({cx, y0}, half * 1.05f, 8 * s, Color(0.12f, 0.06f, 0.04f, 0.35f));
  p.Shape(cx - half, y0, cx + half, y0 + bh, wood, [=](Vec2 q) {
    return std::max(std::abs(q.x - cx) - half_at(q.y), std::max(y0 - q.y, q.y - y0 - bh));
  });
  for (int k = -3; k <= 3; ++k)
    for (int i = 0; i < 30; ++i) {
      float ya = y0 + bh * i / 30.0f, yb = y0 + bh * (i + 1) / 30.0f;
      p.Line({cx + half_at(ya) * k / 3.6f, ya}, {cx + half_at(yb) * k / 3.6f, yb}, 1.6f * s, dark);
    }
  for (float t : {0.14f, 0.4f, 0.62f, 0.88f}) {
    float y = y0 + bh * t;
    p.Line({cx - half_at(y), y}, {cx + half_at(y), y}, 6 * s, iron);
  }
  p.RoundRect({cx, y0 + bh}, {half_at(y0 + bh), 5 * s}, 5 * s, Color::Hex(0xa46d3d));
  // A second barrel bursting on the right: flash, flying staves and splinters.
  toy_kit::PaintRng rng{3u};
  auto next = [&rng] { return rng.Next(); };
  const Vec2 burst(w * 0.74f, h * 0.5f);
  p.Glow(burst, 70 * s, Color::Hex(0xffe0a0), 0.5f);
  for (int i = 0; i < 8; ++i) {
    float a = 6.2831853f * i / 8.0f + 0.3f * next();
    Vec2 d(std::cos(a), std::sin(a));
    Vec2 c = burst + d * (28 + 22 * next()) * s;
    Vec2 t(-d.y, d.x);
    float len = (22 + 10 * next()) * s;
    p.Line(c - t * len * 0.5f, c + t * len * 0.5f, 8 * s, wood);
    p.Line(c - t * len * 0.42f, c + t * len * 0.42f, 1.5f * s, dark);
  }
  for (int i = 0; i < 24; ++i) {
    float a = next() * 6.2831853f, d = (14 + 55 * next()) * s;
    Vec2 c = burst + Vec2(std::cos(a), std::sin(a)) * d;
    p.Line(c, c + Vec2(next() - 0.5f, next() - 0.5f) * 8.0f * s, 2.2f * s, Color::Hex(0xdcae72));
  }
  p.Line(burst + Vec2(-30 * s, 44 * s), burst + Vec2(8 * s, 60 * s), 5 * s, iron);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_21, engine::SceneInfo{.index = 21, .name = "Game_21", .display_name = "Barrel Smash",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_21
