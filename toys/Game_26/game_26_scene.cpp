// Plate smash (scene 26): a brick yard wall with a target board, a paved
// floor, the thrower's start point below the view, plain picnic plates and
// breakable china plates, and the card picture.
//
// Sections: layout and palette, art (wall, floor, plates), templates, the
// scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_26/drag_plate.hpp"
#include "toys/Game_26/plate_destroy.hpp"
#include "toys/shatter/shatter_tool.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/unlit_under_light.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Game_26 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

// ---- Layout and palette --------------------------------------------------------

constexpr int kTargetLayer = 8;
constexpr float kWallZ = 6.0f;
constexpr float kFloorY = -1.2f;
constexpr Vec3 kStart{0, -0.6f, -4.2f};
constexpr Vec3 kEye{0, 1.3f, -7.5f};
constexpr Vec3 kLookAt{0, 1.5f, kWallZ};

constexpr Color kBrick = Color::Hex(0xb8644a);
constexpr Color kMortar = Color::Hex(0xe6d8c6);
constexpr Color kSky = Color::Hex(0xbfe3f5);

// ---- Art ---------------------------------------------------------------------

/// Brick courses with mortar joints and a little colour per brick.
void PaintBricks(PixelPainter& p) {
  const int w = p.width(), h = p.height();
  const int rows = 16, cols = 6;
  const float bh = static_cast<float>(h) / rows, bw = static_cast<float>(w) / cols;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = static_cast<int>(y / bh);
      const float shift = row % 2 ? bw * 0.5f : 0;
      const int col = static_cast<int>((x + shift) / bw);
      const float u = std::fmod(x + shift, bw), v = std::fmod(static_cast<float>(y), bh);
      const float joint = std::min({u, bw - u, v * 2.0f, (bh - v) * 2.0f});
      const float tone = 0.85f + 0.25f * engine::content::ValueNoise({col * 3.1f + row * 7.7f, row * 1.3f}, 5);
      Color brick(kBrick.r * tone, kBrick.g * tone, kBrick.b * tone, 1);
      brick = Color::Lerp(brick, Color::Hex(0x7a3a2a), 0.25f * engine::content::Fbm({x / 9.0f, y / 9.0f}, 3, 3));
      p.Store(x, y, joint < 2.5f ? kMortar : brick);
    }
}

/// Square paving slabs.
void PaintPaving(PixelPainter& p) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = std::fmod(x, w / 4.0f), v = std::fmod(static_cast<float>(y), h / 4.0f);
      const float joint = std::min({u, w / 4.0f - u, v, h / 4.0f - v});
      const float n = engine::content::Fbm({x / 12.0f, y / 12.0f}, 9, 3);
      Color c = Color::Lerp(Color::Hex(0xb9b3aa), Color::Hex(0xd6d0c6), n);
      p.Store(x, y, joint < 2 ? Color::Hex(0x8d877e) : c);
    }
}

/// A dinner plate about `radius` across half: foot ring, well and a raised rim, as a closed solid.
engine::MeshPtr PlateMesh(float radius, Color body, Color band, bool banded) {
  engine::content::LatheDesc d;
  d.segments = 40;
  const float r = radius;
  // Bottom from the axis out to the foot ring and up the underside to the rim, then the top surface back to the
  // axis, with extra points at the edges of the two painted bands so they stay crisp.
  d.profile = {{0, 0.0f}, {r * 0.5f, 0.0f}, {r * 0.54f, 0.025f}, {r * 0.62f, 0.03f}, {r * 0.96f, 0.11f},
               {r * 1.0f, 0.135f}, {r * 0.97f, 0.145f}};
  auto top = [](float rad) { return 0.065f + (0.145f - 0.065f) * (rad - 0.62f) / (0.97f - 0.62f); };
  for (float rad : {0.905f, 0.895f, 0.805f, 0.795f, 0.63f})
    d.profile.push_back({r * rad, top(rad)});
  for (float rad : {0.585f, 0.575f, 0.555f, 0.545f}) d.profile.push_back({r * rad, 0.05f + 0.015f * (rad - 0.55f) / 0.07f});
  d.profile.push_back({0, 0.045f});
  d.crease_degrees = 60;
  engine::MeshPtr mesh = engine::content::Lathe(d);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& p = mesh->positions[i];
    const float rad = std::sqrt(p.x * p.x + p.z * p.z) / r;
    bool in_band = banded && p.y > 0.04f && ((rad > 0.8f && rad < 0.9f) || (rad > 0.55f && rad < 0.58f));
    mesh->colors[i] = in_band ? band : body;
  }
  // Centred on its thickness so the plate spins about its middle.
  for (Vec3& p : mesh->positions) p.y -= 0.07f;
  mesh->Touch();
  return mesh;
}

// ---- Templates -----------------------------------------------------------------

GameObject* MakePlate(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material, bool breakable) {
  GameObject* plate = GameObject::Create(name);
  plate->AddComponent<engine::MeshRenderer>(mesh, material);
  auto* body = plate->AddComponent<engine::Rigidbody>();
  body->SetMass(1.0f);
  body->SetAngularDrag(0.3f);
  body->SetContinuous(true);  // fast throws must not pass through the wall
  auto* collider = plate->AddComponent<engine::MeshCollider>();
  collider->mesh = mesh;
  collider->convex = true;
  if (breakable) {
    plate->AddComponent<PlateDestroy>();
    auto* uv = plate->AddComponent<engine::geometry::UvMapper>();
    uv->cap_color = Color::Hex(0xf4efe6);  // the unglazed body where it breaks
    auto* tool = plate->AddComponent<shatter::ShatterTool>();
    tool->cuts = 3;               // up to eight shards
    tool->internalHullType = 1;   // faceted, like broken china
    tool->speedForce = 0.8f;      // shards keep most of the plate's rebound
  }
  return plate;
}

struct Templates {
  std::vector<GameObject*> plain, breakable;
};

Templates MakeTemplates() {
  engine::World::TemplateScope scope(engine::World::Current());
  Templates t;
  auto plastic = [](Color c) { return engine::materials::Plastic(c); };
  t.plain.push_back(MakePlate("PicnicPlate", PlateMesh(0.6f, Color(1, 1, 1, 1), Color(1, 1, 1, 1), false),
                              plastic(Color::Hex(0x5fcf80)), false));
  t.plain.push_back(MakePlate("PicnicPlate", PlateMesh(0.6f, Color(1, 1, 1, 1), Color(1, 1, 1, 1), false),
                              plastic(Color::Hex(0xffb347)), false));
  auto china = engine::materials::Plastic(Color(1, 1, 1, 1));
  t.breakable.push_back(MakePlate("ChinaPlate", PlateMesh(0.6f, Color::Hex(0xfbf8f2), Color::Hex(0x3d6fc7), true),
                                  china, true));
  t.breakable.push_back(MakePlate("ChinaPlate", PlateMesh(0.56f, Color::Hex(0xfff4f0), Color::Hex(0xe0566e), true),
                                  china, true));
  return t;
}

// ---- The scene ---------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kSky;
  stage.ambient_sky = Color::Hex(0xe8f4ff);
  stage.ambient_ground = Color::Hex(0x9a8a7a);
  stage.camera_position = kEye;
  stage.look_at = kLookAt;
  stage.field_of_view = 40;
  stage.near_clip = 0.3f;
  stage.sun_direction = {-0.35f, -0.7f, 0.6f};
  stage.sun_color = Color::Hex(0xfff4e2);
  stage.sun_intensity = 1.1f;
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // The wall: what taps aim at, and what breaks the china. The matte wall and floor lie still under the stage's
  // light: lit, the bricks' colours are scaled by the light and lifted by its sheen by 0.017 (linear) at the wall's
  // foot to 0.032 at the top of the screen, the paving's by 0.012 to 0.015, so both are drawn unlit in those
  // colours; the wall in two bands (below and above 3.2 units up), each with its own lift, within 0.005 of it.
  const engine::TexturePtr bricks = toy_kit::PaintedTexture("Bricks", 256, 384, PaintBricks, true);
  constexpr float kWallHeight = 12, kBandSplit = 3.2f;  // the split, above the wall's foot
  // A band of the wall plane (heights above its foot), placed and textured as that part of the whole wall; the
  // bands' shared edge is one height in both, so no pixel falls between them.
  auto wall_band = [](float from, float to) {
    engine::MeshPtr band = engine::content::Plane({.size = {16, to - from}, .resolution_x = 1, .resolution_y = 1,
                                                   .facing = engine::content::Axis::kNegZ});
    for (size_t i = 0; i < band->positions.size(); ++i) {
      const bool top = band->uvs[i].y > 0.5f;
      band->positions[i].y = (top ? to : from) - kWallHeight * 0.5f;
      band->uvs[i] = Vec2(band->uvs[i].x, (top ? to : from) / kWallHeight) * 3.0f;
    }
    band->Touch();
    return band;
  };
  GameObject* wall = toy_kit::Piece("Wall", nullptr, wall_band(0, kBandSplit),
                                    toy_kit::UnlitUnderLight(bricks, {1.256f, 1.196f, 1.108f}, {0.0196f, 0.0181f, 0.0153f}),
                                    {0, kFloorY + kWallHeight * 0.5f, kWallZ});
  toy_kit::Piece("WallTop", wall->transform(), wall_band(kBandSplit, kWallHeight),
                 toy_kit::UnlitUnderLight(bricks, {1.256f, 1.196f, 1.108f}, {0.0274f, 0.0257f, 0.0222f}), {0, 0, 0});
  wall->SetTag("Destroyer");
  wall->SetLayer(kTargetLayer);
  auto* wall_box = wall->AddComponent<engine::BoxCollider>();
  wall_box->size = {16, kWallHeight, 2};
  wall_box->center = {0, 0, 1};

  engine::content::PlaneDesc floor_desc;
  floor_desc.size = {16, 16};
  floor_desc.resolution_x = floor_desc.resolution_y = 1;
  engine::MeshPtr floor_mesh = engine::content::Plane(floor_desc);
  for (Vec2& uv : floor_mesh->uvs) uv *= Vec2(3, 3);
  GameObject* floor = toy_kit::Piece("Floor", nullptr, floor_mesh,
                                     toy_kit::UnlitUnderLight(toy_kit::PaintedTexture("Paving", 256, 256, PaintPaving, true),
                                                              {1.567f, 1.564f, 1.537f}, {0.012f, 0.013f, 0.014f}),
                                     {0, kFloorY, kWallZ - 8});
  floor->SetTag("Destroyer");
  auto* floor_box = floor->AddComponent<engine::BoxCollider>();
  floor_box->size = {16, 0.4f, 16};
  floor_box->center = {0, -0.2f, 0};

  // A target board on the wall: a "Pickup" to aim at, in five painted rings, each a disc standing a little in
  // front of the one behind it. The front (smallest) disc comes first in the mesh, so the covered middles of the
  // discs behind it fail the depth test instead of being shaded again.
  std::vector<engine::content::MeshPart> rings;
  for (int k = 4; k >= 0; --k) {
    engine::content::CylinderDesc ring;
    ring.radius = 1.2f * (1.0f - 0.19f * k);
    ring.height = 0.12f + 0.02f * k;
    ring.segments = 48;
    ring.bevel = k == 0 ? 0.04f : 0.0f;
    rings.push_back({engine::content::Cylinder(ring), engine::content::MakeTransform({0, 0.01f * k, 0}),
                     k % 2 ? Color::Hex(0xf7f2e8) : Color::Hex(0xe24b4b)});
  }
  GameObject* pickup = toy_kit::Piece("Target", nullptr, engine::content::Merge(rings, "target_board"),
                                      engine::materials::Wood(nullptr), {1.2f, 2.4f, kWallZ - 0.1f}, {-90, 0, 0});
  pickup->SetTag("Pickup");
  pickup->SetLayer(kTargetLayer);
  auto* pickup_box = pickup->AddComponent<engine::BoxCollider>();
  pickup_box->size = {2.4f, 0.2f, 2.4f};

  const Templates templates = MakeTemplates();
  GameObject* ctl_go = GameObject::Create("DragPlate");
  auto* source = ctl_go->AddComponent<engine::AudioSource>();
  source->SetClip(engine::sounds::Request("plate_smash"));
  auto* ctl = ctl_go->AddComponent<DragPlate>();
  for (GameObject* t : templates.plain) ctl->lstPlates.emplace_back(t);
  for (GameObject* t : templates.breakable) ctl->lstPlatesShredd.emplace_back(t);
  ctl->posStart = kStart;
  ctl->speed = 6000;
  ctl->mainCamera = cam;
  ctl->layerCheck = engine::LayerMask({kTargetLayer});
  ctl->rangeCheck = 40;
  ctl->audioSource = source;
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  PaintBricks(p);
  const float s = std::min(w, h) / 256.0f;
  // A whole plate flying in on the left, one breaking into wedges on the right.
  const Vec2 whole(w * 0.3f, h * 0.3f);
  const float r = 50 * s;
  p.SoftCircle(whole + Vec2(4 * s, -6 * s), r, 8 * s, Color(0, 0, 0, 0.28f));
  p.Circle(whole, r, Color::Hex(0xfbf8f2));
  p.Circle(whole, r * 0.86f, Color::Hex(0x3d6fc7));
  p.Circle(whole, r * 0.78f, Color::Hex(0xfbf8f2));
  p.Circle(whole, r * 0.55f, Color::Hex(0xefe9de));
  const Vec2 hit(w * 0.66f, h * 0.64f);
  p.Glow(hit, 70 * s, Color(1, 1, 1), 0.55f);
  toy_kit::PaintRng rng{4u};
  for (int i = 0; i < 6; ++i) {
    const float a0 = 6.2831853f * i / 6 + 0.2f * rng.Next(), a1 = a0 + 6.2831853f / 6 * 0.82f;
    const Vec2 dir(std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2));
    const Vec2 c = hit + dir * (16 + 12 * rng.Next()) * s;
    for (auto ring : {std::pair{r, Color::Hex(0xfbf8f2)}, std::pair{r * 0.86f, Color::Hex(0x3d6fc7)},
                      std::pair{r * 0.78f, Color::Hex(0xfbf8f2)}}) {
      // Named copies: clang 14 does not let a lambda capture structured bindings.
      const float radius = ring.first;
      const Color color = ring.second;
      p.Shape(c.x - radius, c.y - radius, c.x + radius, c.y + radius, color, [=](Vec2 q) {
        Vec2 d = q - c;
        float da = std::remainder(std::atan2(d.y, d.x) - (a0 + a1) / 2, 6.2831853f);
        return std::max(glm::length(d) - radius, (std::abs(da) - (a1 - a0) / 2) * glm::length(d));
      });
    }
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_26, engine::SceneInfo{.index = 26, .name = "Game_26", .display_name = "Plate Smash",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_26
