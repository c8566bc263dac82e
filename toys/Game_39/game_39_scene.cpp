// Domino run (scene 39): a long S-shaped row of rainbow dominoes standing on
// a soft felt table, seen from above and behind; presses shoot glossy balls
// from the camera; spent balls glide into a cup at the world origin, at the
// near edge of the table. Also the card picture.
//
// Sections: palette, the row, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_39/domino.hpp"
#include "toys/Game_39/domino_controller.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Game_39 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;
namespace materials = engine::materials;
using toy_kit::Piece;

// ---- Palette ----------------------------------------------------------------------

const Color kBackground = Color::Hex(0xe9e4fb);
const Color kFelt = Color::Hex(0x9fd9c8);
const Color kRim = Color::Hex(0xf7f3ff);
const Color kRainbow[] = {Color::Hex(0xff6b7d), Color::Hex(0xff9f45), Color::Hex(0xffd447), Color::Hex(0x6fd38a),
                          Color::Hex(0x4fb4ff), Color::Hex(0x8c7dff), Color::Hex(0xe07cff)};

constexpr int kCount = 30;
const Vec3 kTile(0.95f, 1.9f, 0.32f);  // width, height, thickness (along the row)

// ---- The row ----------------------------------------------------------------------

// Point of the row's centre line at t in [0, 1]: an S from the near side to the far side.
Vec2 RowPoint(float t) { return {3.2f * std::sin(t * 6.2831853f * 0.85f), 5.0f + 20.0f * t}; }

Color RainbowAt(float t) {
  const float f = t * (std::size(kRainbow) - 1);
  const int i = std::min(static_cast<int>(f), static_cast<int>(std::size(kRainbow)) - 2);
  return Color::Lerp(kRainbow[i], kRainbow[i + 1], f - i);
}

// A tile with a white divider and pips on both faces, coloured per vertex.
engine::MeshPtr TileMesh(Color color) {
  std::vector<content::MeshPart> parts;
  // A tile is a few dozen pixels across: coarse roundings and pips look the same as fine ones.
  parts.push_back({content::RoundedBox({.size = kTile, .radius = 0.07f, .segments = 2}), glm::mat4(1), color});
  const Color white(1, 1, 1, 1);
  for (float side : {-1.0f, 1.0f}) {
    const float z = side * (kTile.z * 0.5f + 0.005f);
    parts.push_back({content::Box({.size = {kTile.x * 0.72f, 0.05f, 0.02f}}), content::MakeTransform(Vec3(0, 0, z)), white});
    for (Vec2 pip : {Vec2(-0.22f, 0.5f), Vec2(0.22f, 0.5f), Vec2(0, -0.45f)})
      parts.push_back({content::Sphere({.radius = 0.085f, .segments = 8, .rings = 4}),
                       content::MakeTransform(Vec3(pip, z), Vec3(0), Vec3(1, 1, 0.35f)), white});
  }
  return content::Merge(parts, "domino");
}

std::vector<Domino*> MakeRow() {
  std::vector<Domino*> row;
  GameObject* group = GameObject::Create("Dominoes");
  auto mat = materials::Plastic(Color(1, 1, 1, 1));
  // Walk the curve in small steps, dropping a tile every `gap` of arc length.
  const float gap = 0.78f;
  float walked = gap, t = 0;
  Vec2 prev = RowPoint(0);
  while (static_cast<int>(row.size()) < kCount && t < 1.0f) {
    t += 0.0005f;
    const Vec2 p = RowPoint(t);
    walked += glm::length(p - prev);
    prev = p;
    if (walked < gap) continue;
    walked = 0;
    const Vec2 ahead = RowPoint(std::min(1.0f, t + 0.002f)) - RowPoint(std::max(0.0f, t - 0.002f));
    const float yaw = std::atan2(ahead.x, ahead.y) * 57.29578f;  // the tile's thin side along the row
    const int i = static_cast<int>(row.size());
    GameObject* tile = GameObject::Create("Domino_" + std::to_string(i), group->transform());
    tile->SetActive(false);
    tile->SetTag("Item");
    tile->transform()->SetPosition({p.x, kTile.y * 0.5f + 0.002f, p.y});
    tile->transform()->SetEulerAngles({0, yaw, 0});
    tile->AddComponent<engine::MeshRenderer>(TileMesh(RainbowAt(i / static_cast<float>(kCount - 1))), mat);
    auto* body = tile->AddComponent<engine::Rigidbody>();
    body->SetMass(0.2f);
    tile->AddComponent<engine::BoxCollider>()->size = kTile;
    row.push_back(tile->AddComponent<Domino>());
  }
  return row;
}

GameObject* MakeBallTemplate() {
  GameObject* ball = GameObject::Create("Ball");
  ball->SetActive(false);
  ball->SetTag("Item");
  auto mat = materials::Plastic(Color::Hex(0xff7fb0));
  mat->SetFloat("_Smoothness", 0.95f);
  ball->AddComponent<engine::MeshRenderer>(content::Sphere({.radius = 0.32f, .segments = 24, .rings = 12}), mat);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(0.5f);
  body->SetContinuous(true);
  auto* col = ball->AddComponent<engine::SphereCollider>();
  col->radius = 0.32f;
  col->bounciness = 0.3f;
  return ball;
}

// ---- The scene --------------------------------------------------------------------

void BuildScene() {
  engine::Camera* cam = toy_kit::MakeStage({.background = kBackground,
                                            .ambient_sky = Color::Hex(0xf4f0ff),
                                            .ambient_ground = Color::Hex(0x9a93b8),
                                            .ambient_intensity = 0.85f,
                                            .camera_position = {0, 18, -7},
                                            .look_at = Vec3(0, 0, 13),
                                            .field_of_view = 55,
                                            .near_clip = 0.5f,
                                            .far_clip = 90,
                                            .sun_direction = {0.35f, -0.85f, 0.4f},
                                            .sun_color = Color::Hex(0xfffaf0)});

  // The table: felt top (the floor every tile stands on) inside a raised rim.
  GameObject* table = Piece("Table", nullptr, content::RoundedBox({.size = {16, 1, 34}, .radius = 0.3f}),
                            materials::Silicone(kFelt), Vec3(0, -0.5f, 15));
  table->AddComponent<engine::BoxCollider>()->size = {16, 1, 34};
  for (float side : {-1.0f, 1.0f}) {
    GameObject* rim = Piece(side < 0 ? "RimLeft" : "RimRight", nullptr,
                            content::RoundedBox({.size = {0.6f, 1.2f, 34}, .radius = 0.25f}), materials::Plastic(kRim),
                            Vec3(side * 8.3f, 0.1f, 15));
    rim->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.2f, 34};
  }
  GameObject* back = Piece("RimBack", nullptr, content::RoundedBox({.size = {17.2f, 1.2f, 0.6f}, .radius = 0.25f}),
                           materials::Plastic(kRim), Vec3(0, 0.1f, 32.3f));
  back->AddComponent<engine::BoxCollider>()->size = {17.2f, 1.2f, 0.6f};
  // The cup at the origin where spent balls gather (drawn only; balls are pooled on arrival).
  Piece("BallCup", nullptr, content::Torus({.radius = 0.75f, .tube_radius = 0.16f, .segments = 40, .sides = 14}),
        materials::Plastic(Color::Hex(0xffc2dc)), Vec3(0, 0.05f, 0));
  Piece("BallCupFloor", nullptr, content::Cylinder({.radius = 0.8f, .height = 0.04f, .segments = 40}),
        materials::Plastic(Color::Hex(0xfbe3ee)), Vec3(0, 0.01f, 0));

  std::vector<Domino*> row = MakeRow();

  GameObject* root = GameObject::Create("DominoToy");
  root->SetActive(false);  // the controller wakes once its scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<DominoController>();
  controller->audioSource = source;
  controller->audioClip = engine::sounds::Request("domino_clack");
  controller->speed = 550;  // 22 m/s for the 0.5 kg ball
  controller->pf_Bullet = MakeBallTemplate();
  controller->Setup(cam, row);
  for (Domino* d : row) d->game_object()->SetActive(true);
  root->SetActive(true);
}

// ---- The card picture ---------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xbfe9dc), Color::Hex(0xede8ff), y / static_cast<float>(h)); });
  // A curving row, the first tiles toppling.
  const int n = 9;
  for (int i = n - 1; i >= 0; --i) {
    const float t = i / static_cast<float>(n - 1);
    const Vec2 c(w * (0.15f + 0.7f * t), h * (0.32f + 0.22f * std::sin(t * 3.1f)));
    const float lean = i < 3 ? -55.0f + i * 18.0f : 0.0f;
    const Vec2 half(s * 0.035f, s * 0.1f);
    p.RoundRect(c + Vec2(s * 0.012f, -s * 0.012f), half, s * 0.012f, Color(0.2f, 0.15f, 0.35f, 0.2f), lean);
    p.RoundRect(c, half, s * 0.012f, RainbowAt(t), lean);
    p.RoundRect(c, Vec2(half.x * 0.7f, s * 0.006f), s * 0.003f, Color(1, 1, 1, 0.9f), lean);
  }
  // The ball flying in.
  p.SoftCircle({w * 0.12f, h * 0.72f}, s * 0.06f, s * 0.02f, Color(1, 1, 1, 0.35f));
  p.Circle({w * 0.12f, h * 0.72f}, s * 0.05f, Color::Hex(0xff7fb0));
  p.Circle({w * 0.105f, h * 0.735f}, s * 0.016f, Color(1, 1, 1, 0.7f));
}

}  // namespace

// ---- Registration -------------------------------------------------------------------

PL_REGISTER_SCENE(game_39, engine::SceneInfo{.index = 39, .name = "Game_39", .display_name = "Domino Run",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_39
