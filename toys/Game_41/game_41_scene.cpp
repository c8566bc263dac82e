// Fruit knife (scene 41): a wide cutting board on a kitchen counter, a chef's
// knife above the near end of a pre-cut fruit, a camera above and behind the
// knife, five fruit templates (banana, cucumber, carrot, lemon, kiwi), a
// counter of finished fruits, and the card picture.
//
// Fruits lie along world z with their slices in cutting order from the near
// end. A template's slices run along its local y; the controller turns every
// copy 90 degrees about x, so local y becomes world z and local -z world up.
// Each slice rests on the board (top at y = -19), held by a kinematic body.
//
// Sections: palette, fruit shapes, the fruit templates, the knife, the scene,
// the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_41/fruit.hpp"
#include "toys/Game_41/knife_controller.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "toys/toy_kit/toy_textures.hpp"
#include "toys/toy_kit/unlit_under_light.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_41 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;
namespace materials = engine::materials;
using toy_kit::Node;
using toy_kit::Piece;

// ---- Palette ----------------------------------------------------------------------

const Color kBackground = Color::Hex(0xdff1ea);
const Color kCounter = Color::Hex(0xa9d8c8);
const Color kBoardLight = Color::Hex(0xd8a56e);
const Color kBoardDark = Color::Hex(0xab7544);

constexpr float kBoardTop = -19.0f;
constexpr float kSlice = 0.4f;  // thickness of every slice
const Vec3 kSpawn(0, -18, 0);

// ---- Fruit shapes -----------------------------------------------------------------

enum class Profile { kRoundEnds, kEllipsoid, kTaper };

struct FruitLook {
  const char* name;
  float length;
  float radius;
  Profile profile;
  Color skin, flesh, core;
  float core_share;  // core radius as a share of the slice radius (0: none)
};

const FruitLook kFruits[] = {
    {"Banana", 5.6f, 0.62f, Profile::kRoundEnds, Color::Hex(0xffd84d), Color::Hex(0xfff3c8), Color::Hex(0xf1deaa), 0.3f},
    {"Cucumber", 6.4f, 0.7f, Profile::kRoundEnds, Color::Hex(0x3f9a4b), Color::Hex(0xd9f2b8), Color::Hex(0xb3dc8a), 0.55f},
    {"Carrot", 5.2f, 0.66f, Profile::kTaper, Color::Hex(0xff8a2b), Color::Hex(0xffa64d), Color::Hex(0xffc27a), 0.45f},
    {"Lemon", 3.6f, 0.95f, Profile::kEllipsoid, Color::Hex(0xfff04a), Color::Hex(0xfff7a6), Color::Hex(0xfffbe0), 0.16f},
    {"Kiwi", 2.8f, 0.9f, Profile::kEllipsoid, Color::Hex(0x8a6a3f), Color::Hex(0x8fd14f), Color::Hex(0x3a3020), 0.4f},
};

// Radius of the fruit at s in [0, 1] along its length.
float RadiusAt(const FruitLook& f, float s) {
  const float edge = 1.0f - std::abs(2 * s - 1);  // 0 at both ends, 1 in the middle
  switch (f.profile) {
    case Profile::kRoundEnds: return f.radius * std::sqrt(std::min(1.0f, edge / 0.18f)) * 0.95f + f.radius * 0.05f;
    case Profile::kEllipsoid: return f.radius * std::max(0.3f, std::sqrt(std::max(0.0f, 1 - (2 * s - 1) * (2 * s - 1))));
    case Profile::kTaper:
      return f.radius * (1.0f - 0.65f * s) * std::sqrt(std::min(1.0f, s / 0.08f + 0.3f));
  }
  return f.radius;
}

// One slice along local y: a skin band round the flesh, with the core showing on the cut faces.
engine::MeshPtr SliceMesh(const FruitLook& f, float r) {
  const float h = kSlice * 0.94f;
  std::vector<content::MeshPart> parts;
  parts.push_back({content::Cylinder({.radius = r, .height = h, .segments = 28, .cap_top = false, .cap_bottom = false}),
                   glm::mat4(1), f.skin});
  parts.push_back({content::Cylinder({.radius = r * 0.9f, .height = h + 0.01f, .segments = 28}), glm::mat4(1), f.flesh});
  if (f.core_share > 0)
    parts.push_back({content::Cylinder({.radius = r * f.core_share, .height = h + 0.02f, .segments = 20}), glm::mat4(1),
                     f.core});
  if (f.core_share > 0 && std::string(f.name) == "Kiwi")  // the pale heart inside the ring of seeds
    parts.push_back({content::Cylinder({.radius = r * f.core_share * 0.55f, .height = h + 0.03f, .segments = 16}),
                     glm::mat4(1), Color::Hex(0xeef7c8)});
  return content::Merge(parts, std::string(f.name) + "_slice");
}

// ---- The fruit templates ------------------------------------------------------------

GameObject* MakeFruitTemplate(const FruitLook& f) {
  GameObject* root = GameObject::Create(f.name);
  root->SetActive(false);
  auto* fruit = root->AddComponent<Fruit>();
  fruit->force = {0, 3.0f, -16.0f};  // up a little and back towards the knife's near side
  const int n = std::max(2, static_cast<int>(std::round(f.length / kSlice)));
  auto mat = materials::Silicone(Color(1, 1, 1, 1));
  mat->SetFloat("_Smoothness", 0.55f);
  for (int i = 0; i < n; ++i) {
    const float r = RadiusAt(f, (i + 0.5f) / n);
    // Local z becomes world -y: every slice's bottom touches the board.
    const float lz = kSpawn.y - (kBoardTop + r);
    GameObject* piece = Piece("Slice_" + std::to_string(i), root->transform(), SliceMesh(f, r), mat,
                              Vec3(0, (i + 0.5f) * kSlice, lz));
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetMass(0.2f);
    body->SetKinematic(true);
    auto* box = piece->AddComponent<engine::BoxCollider>();
    box->size = {r * 1.8f, kSlice * 0.92f, r * 1.95f};
    box->friction = 1.0f;  // a grippy cut face: a pushed slice tips over instead of sliding
    fruit->pieceTran.emplace_back(piece->transform());
  }
  return root;
}

// ---- The knife ------------------------------------------------------------------------

// Pivot on the cutting edge; the blade rises above it in the x-y plane, the handle to the right.
engine::Transform* MakeKnife() {
  GameObject* knife = GameObject::Create("Knife");
  engine::Transform* t = knife->transform();
  const content::Outline blade = {{-2.9f, 0.15f}, {-2.2f, 0.0f}, {1.4f, 0.0f}, {1.5f, 2.1f}, {-1.2f, 2.1f}};
  auto steel = materials::Plastic(Color::Hex(0xe4e9f0));
  steel->SetFloat("_Smoothness", 0.95f);
  Piece("Blade", t, content::Extrude({.outline = blade, .depth = 0.06f, .edge = content::EdgeStyle::kBevel, .edge_size = 0.02f}),
        steel, Vec3(0));
  Piece("Spine", t, content::RoundedBox({.size = {2.8f, 0.1f, 0.1f}, .radius = 0.04f}), steel, Vec3(0.1f, 2.1f, 0));
  Piece("Bolster", t, content::RoundedBox({.size = {0.3f, 1.0f, 0.3f}, .radius = 0.08f}), steel, Vec3(1.6f, 1.6f, 0));
  Piece("Handle", t, content::RoundedBox({.size = {2.6f, 0.7f, 0.42f}, .radius = 0.2f}),
        materials::Plastic(Color::Hex(0x2f3a56)), Vec3(3.0f, 1.7f, 0));
  for (int i = 0; i < 3; ++i)
    Piece("Rivet_" + std::to_string(i), t, content::Sphere({.radius = 0.07f, .segments = 12, .rings = 6}), steel,
          Vec3(2.2f + i * 0.8f, 1.7f, -0.2f));
  t->SetLocalScale(Vec3(0.6f));
  return t;
}

// ---- The scene ------------------------------------------------------------------------

void BuildScene() {
  const Vec3 knife_start(0, -16, kSpawn.z + kSlice);  // above the far side of the first slice
  const Vec3 camera_start = knife_start + Vec3(0.9f, 3.8f, -6.4f);
  // The camera keeps this angle; the controller moves only its position with the knife.
  engine::Camera* cam = toy_kit::MakeStage({.background = kBackground,
                                            .ambient_sky = Color::Hex(0xf2fbf6),
                                            .ambient_ground = Color::Hex(0xb9a893),
                                            .camera_position = camera_start,
                                            .look_at = Vec3(0, kBoardTop + 0.4f, kSpawn.z + 2.6f),
                                            .field_of_view = 50,
                                            .near_clip = 0.5f,
                                            .far_clip = 80,
                                            .sun_direction = {0.4f, -0.8f, 0.45f},
                                            .sun_color = Color::Hex(0xfff6ea),
                                            .sun_intensity = 1.1f});
  engine::Transform* cam_t = cam->transform();

  // Counter top and the cutting board (its collider catches the cut slices).
  Piece("Counter", nullptr, content::Box({.size = {80, 1, 80}}), materials::Plastic(kCounter), Vec3(0, kBoardTop - 1.1f, 10));
  // The tiled wall behind the counter. Matte and square to the camera, lit it showed one colour over the whole
  // strip in view, so it is drawn unlit in that colour (0xf3efe4 under this stage's light).
  Piece("Backsplash", nullptr, content::Box({.size = {80, 30, 1}}), toy_kit::UnlitShowing(Color::Hex(0xfaf7ed)),
        Vec3(0, kBoardTop + 14, 24));
  // The matte board lies still under the stage's light: lit, its top's colours are scaled by the light and lifted
  // by its sheen by 0.016 to 0.032 (linear) from the far edge to the near, so it is drawn unlit in those colours
  // (its thin rounded rim too).
  auto wood = toy_kit::UnlitUnderLight(toy_kit::WoodTexture(kBoardLight, kBoardDark, 41), {1.718f, 1.715f, 1.589f},
                                       {0.024f, 0.023f, 0.022f});
  wood->texture_scale = {4, 1};
  GameObject* board = Piece("CuttingBoard", nullptr, content::RoundedBox({.size = {30, 0.6f, 12}, .radius = 0.2f}), wood,
                            Vec3(0, kBoardTop - 0.3f, 3.5f));
  auto* board_box = board->AddComponent<engine::BoxCollider>();
  board_box->size = {30, 0.6f, 12};
  board_box->friction = 1.0f;

  engine::Transform* knife = MakeKnife();
  GameObject* right = Node("PosRight", nullptr, kSpawn + Vec3(13, 0, 0));
  GameObject* left = Node("PosLeft", nullptr, kSpawn + Vec3(-13, 0, 0));
  engine::Text* counter = toy_kit::MakeCounterLabel("FruitCounter", {.caption = "fruits"});

  GameObject* root = GameObject::Create("KnifeToy");
  root->SetActive(false);  // the controller wakes once its scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<KnifeController>();
  controller->audioSlice = engine::sounds::Request("knife_chop");
  controller->audioDone = engine::sounds::Request("success_chime");
  controller->posSpawn = kSpawn;
  controller->posKnifeStart = knife_start;
  controller->posCameraStart = camera_start;
  for (const FruitLook& f : kFruits) controller->pref_FruitSlice.emplace_back(MakeFruitTemplate(f));
  controller->Setup(source, cam_t, knife, right->transform(), left->transform(), counter);
  root->SetActive(true);
}

// ---- The card picture -----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xc9eadc), Color::Hex(0xeef8f3), y / static_cast<float>(h)); });
  // Board.
  p.RoundRect({w * 0.5f + s * 0.01f, h * 0.3f - s * 0.02f}, {w * 0.44f, s * 0.16f}, s * 0.04f, Color(0.3f, 0.2f, 0.1f, 0.2f));
  p.RoundRect({w * 0.5f, h * 0.3f}, {w * 0.44f, s * 0.16f}, s * 0.04f, kBoardLight);
  // A cucumber, cut slices lying in front of it.
  const float cy = h * 0.36f;
  p.RoundRect({w * 0.62f, cy}, {s * 0.24f, s * 0.08f}, s * 0.08f, Color::Hex(0x3f9a4b));
  p.RoundRect({w * 0.62f, cy + s * 0.02f}, {s * 0.2f, s * 0.02f}, s * 0.02f, Color(1, 1, 1, 0.18f));
  for (int i = 0; i < 3; ++i) {
    Vec2 c(w * (0.2f + 0.1f * i), h * (0.24f + 0.03f * (i % 2)));
    p.Circle(c, s * 0.062f, Color::Hex(0x3f9a4b));
    p.Circle(c, s * 0.052f, Color::Hex(0xd9f2b8));
    p.Circle(c, s * 0.026f, Color::Hex(0xb3dc8a));
  }
  // The knife above, blade down.
  const float ky = h * 0.62f;
  p.Shape(w * 0.2f, ky - s * 0.02f, w * 0.62f, ky + s * 0.2f, Color::Hex(0xdfe5ee), [&](Vec2 q) {
    const float dx = std::max(w * 0.22f - q.x, q.x - w * 0.6f);
    const float dy = std::max(ky - q.y + (q.x < w * 0.3f ? (w * 0.3f - q.x) * 0.5f : 0), q.y - (ky + s * 0.18f));
    return std::max(dx, dy);
  });
  p.Line({w * 0.22f, ky}, {w * 0.6f, ky}, s * 0.012f, Color::Hex(0xa9b3c2));
  p.RoundRect({w * 0.74f, ky + s * 0.13f}, {s * 0.15f, s * 0.045f}, s * 0.04f, Color::Hex(0x2f3a56));
}

}  // namespace

// ---- Registration ---------------------------------------------------------------------

PL_REGISTER_SCENE(game_41, engine::SceneInfo{.index = 41, .name = "Game_41", .display_name = "Fruit Knife",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_41
