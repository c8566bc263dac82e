// Croc Dentist (scene 50): a toy crocodile lying with its mouth wide open,
// seen from the front and above: a pink gum with a U of white teeth on the
// lower jaw, the upper jaw with its eyes hinged at the back. Press the teeth
// down one by one; the bad one snaps the jaw shut. The card picture.
//
// Sections: palette and layout, the crocodile, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_50/crocodile_controller.hpp"
#include "toys/Game_50/tooth.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_50 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;

// ---- Palette and layout ---------------------------------------------------------

const Color kSkin = Color::Hex(0x4fb553), kSkinDark = Color::Hex(0x3a8f3f), kBelly = Color::Hex(0xc8e67a);
const Color kGum = Color::Hex(0xff8fa3), kTooth = Color::Hex(0xfffaf0);
const Color kBackground = Color::Hex(0xdff3f7);
constexpr int kToothLayer = 8;
constexpr int kTeeth = 10;
constexpr float kOpenAngle = 52.0f;
constexpr float kToothMid = 0.3f;  // tooth origin above the gum  // pitch of the open upper jaw
const Vec3 kHinge(0, 0.75f, 2.6f);

// Tooth positions on the gum: a U open towards the back, front teeth first.
std::vector<Vec2> ToothSpots() {
  std::vector<Vec2> out;
  for (int i = 0; i < kTeeth; ++i) {
    const float t = (i + 0.5f) / kTeeth;         // 0..1 round the U
    const float a = 3.14159f * (1.0f - t);      // pi .. 0
    out.emplace_back(std::cos(a) * 2.35f, -std::sin(a) * 2.3f + 0.5f);  // (x, z)
  }
  return out;
}

// ---- The crocodile ----------------------------------------------------------------

engine::MeshPtr Rounded(Vec3 size, float radius) { return content::RoundedBox({size, radius, 4}); }

// A jaw-shaped slab lying flat: seen from above a rounded rectangle of `size` (x, z) whose front
// corners are rounded by `front`, `thickness` high, with round edges.
engine::MeshPtr Slab(Vec2 size, float thickness, float front) {
  content::Outline outline = content::RoundedRectOutline(size, front, 10);
  content::ExtrudeDesc d;
  d.outline = outline;
  d.depth = thickness;
  d.edge = content::EdgeStyle::kRound;
  d.edge_size = std::min(0.3f, thickness * 0.45f);
  d.edge_segments = 5;
  engine::MeshPtr m = content::Extrude(d);
  content::TransformMesh(*m, content::MakeTransform(Vec3(0), {90, 0, 0}));  // outline y -> z, depth -> y
  return m;
}

// The tooth mesh: a rounded cone whose tip points along local +z (its forward), 1.3 long. The
// tooth's origin is the middle of the part that stands above the gum (0.4 high at rest), so a tap
// aimed at the tooth meets it before the teeth in front of it.
engine::MeshPtr ToothMesh() {
  content::LatheDesc lathe;
  lathe.profile = {{0, -0.9f}, {0.3f, -0.9f}, {0.3f, 0.05f}, {0.26f, 0.22f}, {0.16f, 0.36f}, {0, 0.42f}};
  lathe.segments = 20;
  engine::MeshPtr m = content::Lathe(lathe);
  content::TransformMesh(*m, content::MakeTransform({0, 0, -kToothMid}, {90, 0, 0}));
  return m;
}

std::vector<Tooth*> BuildCrocodile(engine::Transform* root, GameObject** jaw_out) {
  const auto skin = engine::materials::Silicone(kSkin);
  skin->SetFloat("_Smoothness", 0.5f);
  const auto dark = engine::materials::Silicone(kSkinDark);
  const auto belly = engine::materials::Silicone(kBelly);
  const auto gum = engine::materials::Silicone(kGum);
  const auto tooth_mat = engine::materials::Plastic(kTooth);
  const auto eye_white = engine::materials::Plastic(Color(1, 1, 1, 1));
  const auto pupil = engine::materials::Plastic(Color::Hex(0x1d2a1e));

  // Lower jaw: green base, pale belly line, pink gum on top.
  toy_kit::Piece("LowerJaw", root, Slab({6.2f, 6.6f}, 1.1f, 2.4f), skin, {0, 0, 0.2f});
  toy_kit::Piece("Chin", root, Slab({5.8f, 6.2f}, 0.5f, 2.2f), belly, {0, -0.5f, 0.15f});
  toy_kit::Piece("Gum", root, Slab({5.5f, 5.8f}, 0.3f, 2.1f), gum, {0, 0.48f, 0.3f});
  toy_kit::Piece("Tongue", root, content::Sphere({1.0f, 24, 12}), engine::materials::Silicone(Color::Hex(0xff6f8a)),
                 {0, 0.55f, 1.0f}, Vec3(0), {1.5f, 0.22f, 1.6f});
  // Head and body behind the hinge, with a bumpy back.
  toy_kit::Piece("Head", root, Rounded({6.0f, 2.0f, 3.0f}, 0.8f), skin, {0, 0.4f, 4.2f});
  for (int k = 0; k < 5; ++k)
    toy_kit::Piece("Scute_" + std::to_string(k), root, content::Sphere({0.32f, 16, 8}), dark,
                   {(k % 2 ? 0.8f : -0.8f), 1.45f, 4.6f + k * 0.35f}, Vec3(0), {1, 0.6f, 1.2f});
  toy_kit::Piece("Body", root, Rounded({5.4f, 2.2f, 6.0f}, 1.0f), skin, {0, 0.2f, 8.0f});

  // Upper jaw on its hinge: snout forward, eyes and nostrils on top, small teeth under it.
  GameObject* jaw = GameObject::Create("UpperJaw", root);
  jaw->transform()->SetLocalPosition(kHinge);
  toy_kit::Piece("Snout", jaw->transform(), Slab({6.0f, 6.4f}, 0.9f, 2.3f), skin, {0, 0.35f, -3.1f});
  toy_kit::Piece("Palate", jaw->transform(), Slab({5.3f, 5.6f}, 0.2f, 2.0f), gum, {0, -0.12f, -2.9f});
  for (int s = -1; s <= 1; s += 2) {
    // Cartoon eyes bulge from the top of the upper jaw and look down at whoever plays.
    toy_kit::Piece("EyeMound", jaw->transform(), content::Sphere({0.85f, 24, 12}), skin, {s * 1.65f, 1.05f, -4.4f});
    toy_kit::Piece("EyeWhite", jaw->transform(), content::Sphere({0.66f, 24, 12}), eye_white,
                   {s * 1.65f, 1.5f, -4.6f});
    toy_kit::Piece("Pupil", jaw->transform(), content::Sphere({0.3f, 16, 8}), pupil, {s * 1.58f, 1.2f, -5.05f});
    toy_kit::Piece("Lid", jaw->transform(), content::Sphere({0.7f, 24, 12}), skin, {s * 1.65f, 1.72f, -4.45f},
                   Vec3(0), {1.02f, 0.6f, 1.02f});
    toy_kit::Piece("Nostril", jaw->transform(), content::Sphere({0.16f, 12, 6}), dark, {s * 0.55f, 0.82f, -5.9f},
                   Vec3(0), {1, 0.5f, 1});
  }
  for (int i = 0; i < 8; ++i) {
    const float a = 3.14159f * (i + 0.5f) / 8;
    toy_kit::Piece("UpperTooth", jaw->transform(), content::Cone({0.17f, 0, 0.4f, 12, true}), tooth_mat,
                   {std::cos(a) * 2.5f, -0.35f, -3.2f - std::sin(a) * 2.6f}, {180, 0, 0});
  }
  *jaw_out = jaw;
  jaw->transform()->SetLocalEulerAngles({kOpenAngle, 0, 0});

  // The teeth: each faces up (forward = +y) and sinks 1 unit into the gum when pressed.
  std::vector<Tooth*> teeth;
  const engine::MeshPtr tooth_mesh = ToothMesh();
  const std::vector<Vec2> spots = ToothSpots();
  for (int i = 0; i < kTeeth; ++i) {
    GameObject* t = GameObject::Create("Tooth_" + std::to_string(i), root);
    t->SetLayer(kToothLayer);
    t->transform()->SetLocalPosition({spots[i].x, 0.55f + kToothMid, spots[i].y});
    t->transform()->SetLocalEulerAngles({-90, 0, 0});
    t->AddComponent<engine::MeshRenderer>(tooth_mesh, tooth_mat);
    auto* box = t->AddComponent<engine::BoxCollider>();
    box->size = Vec3(0.5f, 0.5f, 0.38f);  // the part above the gum
    box->center = Vec3(0, 0, 0.235f - kToothMid);
    teeth.push_back(t->AddComponent<Tooth>());
  }
  return teeth;
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kBackground;
  stage.ambient_sky = Color::Hex(0xe4f4f8);
  stage.ambient_ground = Color::Hex(0x8aa890);
  stage.ambient_intensity = 0.9f;
  stage.camera_position = Vec3(0, 10.5f, -15.5f);
  stage.look_at = Vec3(0, 1.2f, 1.6f);
  stage.field_of_view = 40;
  stage.far_clip = 80;
  stage.sun_direction = Vec3(0.3f, -0.85f, 0.45f);
  stage.sun_color = Color::Hex(0xfff6e6);
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // A round pond-blue mat under the crocodile.
  toy_kit::Piece("Mat", nullptr, content::Cylinder({7.5f, 0.2f, 64, true, true, 0.1f, 3}),
                 engine::materials::Silicone(Color::Hex(0xa9dcea)), {0, -0.9f, 2.5f});

  GameObject* croc = GameObject::Create("Crocodile");
  GameObject* jaw = nullptr;
  const std::vector<Tooth*> teeth = BuildCrocodile(croc->transform(), &jaw);

  GameObject* game = GameObject::Create("CrocodileGame");
  game->SetActive(false);  // wakes after the teeth have recorded their rest poses
  auto* source = game->AddComponent<engine::AudioSource>();
  auto* controller = game->AddComponent<CrocodileController>();
  controller->audioSource = source;
  controller->mainCamera = cam;
  for (Tooth* t : teeth) controller->tooths.emplace_back(t);
  controller->rangeCheck = 80;
  controller->layerCheck = engine::LayerMask({kToothLayer});
  controller->audioTooth = engine::sounds::Request("tooth_click");
  controller->audioBite = engine::sounds::Request("bite");
  controller->_crocodileTrans = jaw->transform();
  controller->biteAngle = Vec3(0, 0, 0);
  game->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

// The crocodile's open mouth from the front: green jaws, pink inside, white
// teeth, big eyes on top.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xbfe6ef), Color::Hex(0xe8f7fa), y / float(h)); });
  const Vec2 c(w * 0.5f, h * 0.42f);
  // Lower jaw with gum and teeth.
  p.RoundRect(c + Vec2(s * 0.01f, -s * 0.2f), {s * 0.4f, s * 0.12f}, s * 0.1f, Color(0.1f, 0.2f, 0.1f, 0.2f));
  p.RoundRect(c + Vec2(0, -s * 0.16f), {s * 0.4f, s * 0.13f}, s * 0.11f, kSkin);
  p.RoundRect(c + Vec2(0, -s * 0.1f), {s * 0.34f, s * 0.07f}, s * 0.06f, kGum);
  p.Circle(c + Vec2(0, -s * 0.1f), s * 0.09f, Color::Hex(0xff6f8a));
  for (int i = 0; i < 7; ++i) {
    const float x = (i - 3) * s * 0.095f;
    const bool down = i == 2 || i == 5;
    p.RoundRect(c + Vec2(x, -s * (down ? 0.07f : 0.04f)), {s * 0.028f, s * (down ? 0.02f : 0.045f)}, s * 0.02f, kTooth);
  }
  // Upper jaw, raised, with its teeth and eyes.
  p.RoundRect(c + Vec2(0, s * 0.22f), {s * 0.41f, s * 0.12f}, s * 0.11f, kSkin, 0);
  p.RoundRect(c + Vec2(0, s * 0.13f), {s * 0.34f, s * 0.04f}, s * 0.04f, kGum);
  for (int i = 0; i < 6; ++i) {
    const Vec2 tip = c + Vec2((i - 2.5f) * s * 0.1f, s * 0.07f);
    p.Line(tip + Vec2(-s * 0.02f, s * 0.05f), tip, s * 0.02f, kTooth);
    p.Line(tip + Vec2(s * 0.02f, s * 0.05f), tip, s * 0.02f, kTooth);
  }
  for (int sgn = -1; sgn <= 1; sgn += 2) {
    const Vec2 e = c + Vec2(sgn * s * 0.2f, s * 0.36f);
    p.Circle(e, s * 0.1f, kSkin);
    p.Circle(e + Vec2(0, s * 0.01f), s * 0.075f, Color(1, 1, 1, 1));
    p.Circle(e + Vec2(-sgn * s * 0.012f, s * 0.0f), s * 0.038f, Color::Hex(0x1d2a1e));
    p.Circle(e + Vec2(-sgn * s * 0.022f, s * 0.015f), s * 0.012f, Color(1, 1, 1, 1));
    p.Circle(c + Vec2(sgn * s * 0.09f, s * 0.28f), s * 0.014f, kSkinDark);
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_50, engine::SceneInfo{.index = 50, .name = "Game_50", .display_name = "Croc Dentist",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_50
