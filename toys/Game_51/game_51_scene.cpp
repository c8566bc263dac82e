// Xylophone scene: eight rainbow bars (C5 to C6) on a wooden frame lying on
// a pastel tablecloth, seen from above by a slightly tilted perspective
// camera; two mallets rest below the bars. Also the card picture and the
// registration.
//
// Sections: palette and layout, scene builder, card picture, registration.
#include "toys/Game_51/bar_bounce.hpp"
#include "toys/Game_51/xylophone.hpp"
#include "toys/Game_51/xylophone_controller.hpp"

#include "platform/audio/audio_source.hpp"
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
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/toy_materials.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_51 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Palette and layout --------------------------------------------------------

constexpr int kBarLayer = 8;
constexpr int kBarCount = 8;
const Color kBarColors[kBarCount] = {
    Color::Hex(0xff6f7d), Color::Hex(0xffa25c), Color::Hex(0xffd84d), Color::Hex(0x7ad67a),
    Color::Hex(0x45cfc1), Color::Hex(0x5aaef5), Color::Hex(0x8c8cf5), Color::Hex(0xd27ff0),
};
constexpr Color kBackground = Color::Hex(0xfbe9df);
constexpr Color kFrameWood = Color::Hex(0xe2b283);

// Bars lie along x, stacked along z (screen up); bar 0, the lowest note, is nearest the bottom.
constexpr float kLongest = 8.0f;
constexpr float kShortest = 5.2f;
constexpr float kBarDepth = 1.16f;   // along z
constexpr float kBarHeight = 0.34f;  // along y
constexpr float kPitch = 1.46f;      // z distance between bar centres
constexpr float kFirstZ = -5.9f;
constexpr float kBarY = 0.55f;       // bar centre height above the table top (y = 0)
constexpr float kPegInset = 0.62f;   // peg distance from a bar's end

float BarLength(int i) { return kLongest + (kShortest - kLongest) * i / float(kBarCount - 1); }
float BarZ(int i) { return kFirstZ + kPitch * i; }

// Scene builder -------------------------------------------------------------

GameObject* MakeMesh(const std::string& name, engine::MeshPtr mesh, engine::MaterialPtr material, Vec3 position,
                     Vec3 euler = Vec3(0), engine::Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

engine::TexturePtr WoodGrain() {
  engine::content::StripesDesc d;
  d.width = 256;
  d.height = 64;
  d.a = Color::Hex(0xf1cfa6);
  d.b = Color::Hex(0xe3b686);
  d.count = 9;
  d.angle_degrees = 4;
  d.ratio = 0.6f;
  return engine::content::StripesTexture(d);
}

void BuildFrame(engine::Transform* root) {
  auto wood = engine::materials::Wood(WoodGrain(), kFrameWood);
  // Two rails under the bar ends, closer together where the bars are short.
  const float z0 = BarZ(0) - 0.9f, z1 = BarZ(kBarCount - 1) + 0.9f;
  const float x0 = kLongest * 0.5f - kPegInset, x1 = kShortest * 0.5f - kPegInset;
  const float slope_x = (x1 - x0) / (BarZ(kBarCount - 1) - BarZ(0));
  const float xa = x0 + slope_x * (z0 - BarZ(0)), xb = x0 + slope_x * (z1 - BarZ(0));
  const float length = std::hypot(z1 - z0, xb - xa);
  const float yaw = std::atan2(xb - xa, z1 - z0) * engine::kRad2Deg;
  auto rail = engine::content::RoundedBox({.size = {0.62f, 0.42f, length}, .radius = 0.16f, .segments = 3});
  for (int side : {-1, 1}) {
    Vec3 mid(side * (xa + xb) * 0.5f, 0.21f, (z0 + z1) * 0.5f);
    MakeMesh(side < 0 ? "RailLeft" : "RailRight", rail, wood, mid, Vec3(0, side * yaw, 0), root);
  }
  // Cross pieces at both ends.
  auto low = engine::content::RoundedBox({.size = {2 * xa + 0.62f, 0.36f, 0.5f}, .radius = 0.14f, .segments = 3});
  auto high = engine::content::RoundedBox({.size = {2 * xb + 0.62f, 0.36f, 0.5f}, .radius = 0.14f, .segments = 3});
  MakeMesh("FrameLow", low, wood, Vec3(0, 0.18f, z0 + 0.2f), Vec3(0), root);
  MakeMesh("FrameHigh", high, wood, Vec3(0, 0.18f, z1 - 0.2f), Vec3(0), root);
}

void BuildBars(engine::Transform* root) {
  auto peg = engine::content::Cylinder({.radius = 0.11f, .height = 0.12f, .segments = 20, .bevel = 0.04f});
  auto metal = engine::materials::Metal(Color::Hex(0xdfe3ea));
  for (int i = 0; i < kBarCount; ++i) {
    const float len = BarLength(i);
    Vec3 size(len, kBarHeight, kBarDepth);
    auto mesh = engine::content::RoundedBox({.size = size, .radius = 0.13f, .segments = 4});
    auto material = engine::materials::Plastic(kBarColors[i]);
    material->SetFloat("_Smoothness", 0.7f);
    GameObject* bar = MakeMesh("Bar_" + std::to_string(i), mesh, material, Vec3(0, kBarY, BarZ(i)), Vec3(0), root);
    bar->SetLayer(kBarLayer);
    bar->AddComponent<engine::BoxCollider>()->size = size;
    auto* source = bar->AddComponent<engine::AudioSource>();
    auto* note = bar->AddComponent<Xylophone>();
    note->audioSource = source;
    note->_audioClip = engine::sounds::Request("xylo_" + std::to_string(i));
    bar->AddComponent<BarBounce>();
    // Pegs hold the bar to the rails.
    for (int side : {-1, 1}) {
      GameObject* p = MakeMesh("Peg", peg, metal, Vec3(side * (len * 0.5f - kPegInset), kBarHeight * 0.5f + 0.04f, 0),
                               Vec3(0), bar->transform());
      (void)p;
    }
  }
}

void BuildMallet(const std::string& name, Vec3 position, float yaw, Color head_color) {
  GameObject* mallet = GameObject::Create(name);
  mallet->transform()->SetPosition(position);
  mallet->transform()->SetEulerAngles(Vec3(0, yaw, 0));
  auto stick = engine::content::Cylinder({.radius = 0.09f, .height = 3.2f, .segments = 16, .bevel = 0.04f});
  auto head = engine::content::Sphere({.radius = 0.36f, .segments = 24, .rings = 12});
  auto wood = engine::materials::Wood(WoodGrain(), Color::Hex(0xf0d2ae));
  MakeMesh("Stick", stick, wood, Vec3(0, 0.1f, 0), Vec3(90, 0, 0), mallet->transform());
  MakeMesh("Head", head, engine::materials::Silicone(head_color), Vec3(0, 0.28f, 1.7f), Vec3(0), mallet->transform());
}

// The matte cloth lies flat under a fixed camera and light: lit, each of its two colours (0xa8dcc9 and 0xc2e9da)
// varied by under two levels across the screen, so it is drawn unlit in the colours its light gave them.
const Color kClothShown(213.5f / 255, 249.0f / 255, 243.0f / 255, 1);
const Color kClothCheckShown(239.5f / 255, 252.0f / 255, 249.0f / 255, 1);

void BuildTable() {
  // Bright shown colours need unlit colours above white: the texture holds them divided by their largest channel
  // values, and the material colour multiplies those back.
  const Color a = toy_kit::UnlitShowing(kClothShown)->color, b = toy_kit::UnlitShowing(kClothCheckShown)->color;
  const Color scale(std::max({a.r, b.r, 1.0f}), std::max({a.g, b.g, 1.0f}), std::max({a.b, b.b, 1.0f}), 1);
  engine::content::ChecksDesc checks;
  checks.width = checks.height = 256;
  checks.cells_x = checks.cells_y = 8;
  checks.a = Color(a.r / scale.r, a.g / scale.g, a.b / scale.b, 1);
  checks.b = Color(b.r / scale.r, b.g / scale.g, b.b / scale.b, 1);
  auto cloth = toy_kit::SolidUnlit(engine::content::ChecksTexture(checks), scale);
  cloth->texture_scale = {3, 3};
  auto plane = engine::content::Plane({.size = {40, 40}, .resolution_x = 1, .resolution_y = 1, .facing = engine::content::Axis::kPosY});
  MakeMesh("Table", plane, cloth, Vec3(0, 0, 0));
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xd9dcf0);
  rs.ambient_ground = Color::Hex(0x9d9290);
  rs.ambient_intensity = 0.9f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 60;
  cam->background_color = kBackground;
  cam->near_clip = 1;
  cam->far_clip = 80;
  cam_go->transform()->SetPosition(Vec3(0, 15.6f, -4.6f));
  cam_go->transform()->LookAt(Vec3(0, 0, -0.9f));

  GameObject* light_go = GameObject::Create("Directional Light");
  auto* light = light_go->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light_go->transform()->SetRotation(engine::math::LookRotation(glm::normalize(Vec3(0.3f, -0.85f, -0.4f))));

  BuildTable();
  GameObject* xylophone = GameObject::Create("Xylophone");
  BuildFrame(xylophone->transform());
  BuildBars(xylophone->transform());
  BuildMallet("MalletLeft", Vec3(-2.3f, 0.1f, -8.3f), 75, Color::Hex(0xff8fab));
  BuildMallet("MalletRight", Vec3(2.3f, 0.1f, -8.3f), -75, Color::Hex(0x9fc8ff));

  GameObject* ctl = GameObject::Create("XylophoneController");
  auto* controller = ctl->AddComponent<XylophoneController>();
  controller->mainCamera = cam;
  controller->_layerCheck = engine::LayerMask({kBarLayer});
}

// Card picture ----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  const float s = std::min(w, h) / 256.0f;
  p.FillRows([h](int y) { return Color::Lerp(Color::Hex(0xc9efe3), Color::Hex(0xfde8f0), y / float(h)); });
  // Soft shadow, frame rails, bars with pegs, a mallet.
  for (int side : {-1, 1}) {
    Vec2 a(w * 0.5f + side * 86 * s, h * 0.46f - 86 * s), b(w * 0.5f + side * 56 * s, h * 0.46f + 86 * s);
    float angle = std::atan2(b.y - a.y, b.x - a.x) * engine::kRad2Deg;
    p.RoundRect((a + b) * 0.5f, {glm::length(b - a) * 0.5f + 8 * s, 9 * s}, 8 * s, Color::Hex(0xd9a877), angle);
  }
  for (int i = 0; i < kBarCount; ++i) {
    float len = (96 - 32 * i / 7.0f) * s;
    Vec2 c(w * 0.5f, h * 0.46f - 76 * s + i * 21.7f * s);
    p.RoundRect(c + Vec2(0, -2.5f * s), {len, 8.5f * s}, 6 * s, Color(0.2f, 0.15f, 0.3f, 0.18f));
    p.RoundRect(c, {len, 8.5f * s}, 6 * s, kBarColors[i]);
    p.RoundRect(c + Vec2(0, 3.5f * s), {len - 6 * s, 2 * s}, 2 * s, Color(1, 1, 1, 0.35f));
    float peg_x = len - 14 * s;
    p.Circle(c + Vec2(-peg_x, 0), 3 * s, Color::Hex(0xf3f4f8));
    p.Circle(c + Vec2(peg_x, 0), 3 * s, Color::Hex(0xf3f4f8));
  }
  p.RoundRect({w * 0.70f, h * 0.16f}, {58 * s, 4.5f * s}, 4 * s, Color::Hex(0xe9c49b), 24);
  p.Circle({w * 0.70f + 56 * s * 0.91f, h * 0.16f + 56 * s * 0.41f}, 13 * s, Color::Hex(0xff8fab));
  p.Circle({w * 0.70f + 52 * s * 0.91f, h * 0.16f + 60 * s * 0.41f + 3 * s}, 4 * s, Color(1, 1, 1, 0.6f));
}

}  // namespace
}  // namespace Game_51

// Registration ----------------------------------------------------------------

PL_REGISTER_SCENE(game_51, engine::SceneInfo{.index = 51, .name = "Game_51", .display_name = "Xylophone",
                                             .build = &Game_51::BuildScene, .picture = &Game_51::PaintPicture});
