// Nail hammering (scene 42): two long wooden planks side by side in a row
// (one in view, one waiting on the right), rusty nails sticking out of the
// plank in view, a steel-headed hammer that strikes along the view, wood
// chips at every blow, a counter of nails driven, and the card picture.
//
// The plank face lies at z = 21.45; a fresh nail's head stands at z = 17 and
// three blows of 1.5 units bury it just behind the face, where the flattened
// head left on the plank covers it. Planks are as wide as the slide between
// their places, so the row never shows a gap while the boards change.
//
// Sections: palette, pieces, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_42/hammer_controller.hpp"
#include "toys/Game_42/rusty.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_textures.hpp"
#include "toys/toy_kit/unlit_under_light.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Game_42 {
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

const Color kBackground = Color::Hex(0xf3e6d6);
const Color kWoodLight = Color::Hex(0xe9c58f);
const Color kWoodDark = Color::Hex(0xc08a52);
const Color kRust = Color::Hex(0x9b6d55);
const Color kSteel = Color::Hex(0xc9ced8);
const Color kHandle = Color::Hex(0xff8a5c);

constexpr int kBoardLayer = 8;
constexpr int kNailCount = 6;
constexpr float kFace = 21.45f;       // world z of the plank's face
constexpr float kPlankWidth = 38.5f;  // the distance between the two boards' places
constexpr float kBoardIn = 1.659044f;
constexpr float kBoardWait = 40.192f;

// ---- Pieces -----------------------------------------------------------------------

// A cylinder whose axis runs along +z, centred on its half length.
engine::MeshPtr AlongZ(engine::MeshPtr m) { return content::Transformed(*m, content::MakeTransform(Vec3(0), Vec3(90, 0, 0))); }

// One board: the plank (its first child, kept across changes) centred on the screen when the board is in view.
engine::Transform* MakeBoard(const std::string& name, float x, uint32_t seed) {
  GameObject* board = GameObject::Create(name);
  board->transform()->SetPosition({x, 0, kFace});
  // The matte plank faces the camera square on: lit, its colours are scaled by this stage's light and lifted by its
  // sheen by 0.028 to 0.040 (linear) across the screen, so it is drawn unlit in those colours.
  auto wood = toy_kit::UnlitUnderLight(toy_kit::WoodTexture(kWoodLight, kWoodDark, seed), {1.5f, 1.31f, 1.12f},
                                       {0.034f, 0.031f, 0.027f});
  wood->texture_scale = {3, 1.5f};
  GameObject* plank = Piece("Plank", board->transform(),
                            content::RoundedBox({.size = {kPlankWidth - 0.1f, 40, 1.2f}, .radius = 0.25f}), wood,
                            Vec3(-kBoardIn, 1, 0.6f));
  plank->SetLayer(kBoardLayer);
  plank->AddComponent<engine::BoxCollider>()->size = {kPlankWidth - 0.1f, 40, 1.2f};
  // A seam groove where one plank meets the next.
  Piece("Seam", plank->transform(), content::Box({.size = {0.18f, 40, 0.05f}}),
        materials::Wood(nullptr, Color::Hex(0x9a6a3c)), Vec3(kPlankWidth * 0.5f - 0.2f, 0, -0.61f));
  return board->transform();
}

Rusty* MakeNail(int i, engine::Transform* parent) {
  GameObject* nail = GameObject::Create("Nail_" + std::to_string(i), parent);
  nail->SetTag("Item");
  nail->SetLayer(kBoardLayer);
  nail->transform()->SetPosition({0, 0, kFace + 3});  // buried until the first board change scatters it
  auto metal = materials::Metal(kRust);
  Piece("Head", nail->transform(), AlongZ(content::Cylinder({.radius = 0.46f, .height = 0.16f, .segments = 28, .bevel = 0.04f})),
        metal, Vec3(0, 0, 0.08f));
  Piece("Shank", nail->transform(), AlongZ(content::Cylinder({.radius = 0.12f, .height = 5.0f, .segments = 16})), metal,
        Vec3(0, 0, 2.66f));
  auto* box = nail->AddComponent<engine::BoxCollider>();
  box->size = {1.1f, 1.1f, 4.6f};
  box->center = {0, 0, 2.2f};
  auto* rusty = nail->AddComponent<Rusty>();
  rusty->boxCollider = box;
  return rusty;
}

// The flattened head a driven nail leaves: a squashed disc with a dent ring, drawn where the
// hammer aimed (its object sits at the hammer's pivot, 2.17 below and 3.6 in front of the plank).
GameObject* MakeNailTopTemplate(float y_axis) {
  GameObject* top = GameObject::Create("NailTop");
  Vec3 at(0, -y_axis, kFace - 17.82f - 0.04f);
  Piece("Dent", top->transform(), AlongZ(content::Cylinder({.radius = 0.72f, .height = 0.02f, .segments = 28})),
        materials::Wood(nullptr, Color::Hex(0xa9743f)), at + Vec3(0, 0, 0.03f));
  Piece("Flat", top->transform(), AlongZ(content::Cylinder({.radius = 0.55f, .height = 0.08f, .segments = 28, .bevel = 0.03f})),
        materials::Metal(Color::Hex(0xb08a74)), at);
  top->SetActive(false);
  return top;
}

// The hammer: its pivot is the aimed point's offset; the striking face sits 2.17 above and
// 0.82 in front of it, the handle runs down from the head.
engine::Transform* MakeHammer(float y_axis, engine::ParticleSystem** chips) {
  GameObject* hammer = GameObject::Create("Hammer");
  hammer->transform()->SetPosition({4.5f, -7.5f + y_axis, 15.82f});
  engine::Transform* t = hammer->transform();
  const float up = -y_axis;
  Piece("HeadBody", t, AlongZ(content::Cylinder({.radius = 0.62f, .height = 2.2f, .segments = 32, .bevel = 0.08f})),
        materials::Metal(kSteel), Vec3(0, up, -0.82f - 1.1f));
  Piece("Neck", t, content::RoundedBox({.size = {0.75f, 1.0f, 0.9f}, .radius = 0.15f}), materials::Metal(kSteel),
        Vec3(0, up - 0.7f, -1.9f));
  Piece("Handle", t, content::Capsule({.radius = 0.3f, .height = 7.0f, .segments = 24}), materials::Plastic(kHandle),
        Vec3(0, up - 4.3f, -1.9f));
  Piece("Grip", t, content::Capsule({.radius = 0.34f, .height = 3.0f, .segments = 24}),
        materials::Silicone(Color::Hex(0x5b4a72)), Vec3(0, up - 6.2f, -1.9f));

  // Chips burst out all round the face, so most fly clear of the head's outline and fall.
  GameObject* fx = Node("Chips", t, Vec3(0, up, -0.9f));
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->bursts = {{0.0f, 18}};
  ps->duration = 0.5f;
  ps->shape = engine::ParticleShape::Sphere;
  ps->shape_radius = 0.7f;
  ps->start_speed_min = 3.0f;
  ps->start_speed_max = 6.5f;
  ps->lifetime_min = 0.3f;
  ps->lifetime_max = 0.6f;
  ps->start_size_min = 0.3f;
  ps->start_size_max = 0.55f;
  ps->start_color_a = Color::Hex(0xfffaf0);
  ps->start_color_b = Color::Hex(0xb87a45);
  ps->end_color = Color(1, 1, 1, 0);
  ps->gravity_modifier = 1.4f;
  ps->drag = 1.5f;
  ps->start_rotation_max = 180;
  ps->blend = engine::ParticleBlend::Alpha;
  // Solid little flakes with a darker rim, so they read against the grain.
  ps->texture = content::CircleSprite({.width = 32, .height = 32, .padding_px = 2, .border_px = 3,
                                       .border = Color::Hex(0xa0683a)});
  *chips = ps;
  return t;
}

// ---- The scene --------------------------------------------------------------------

void BuildScene() {
  // Nearly head on, a little from below, so the nails show their shanks and the hammer meets them.
  engine::Camera* cam = toy_kit::MakeStage({.background = kBackground,
                                            .ambient_sky = Color::Hex(0xfff1e0),
                                            .ambient_ground = Color::Hex(0xb59a86),
                                            .ambient_intensity = 0.85f,
                                            .camera_position = {0, -3.0f, -9.0f},
                                            .look_at = Vec3(0, 1.2f, kFace),
                                            .field_of_view = 58,
                                            .far_clip = 80,
                                            .sun_direction = {-0.35f, 0.55f, 0.75f},
                                            .sun_color = Color::Hex(0xfff4e6),
                                            .sun_intensity = 1.1f});

  engine::Transform* current = MakeBoard("BoardA", kBoardIn, 11);
  engine::Transform* next = MakeBoard("BoardB", kBoardWait, 23);

  GameObject* root = GameObject::Create("HammerToy");
  root->SetActive(false);  // the controller wakes once its scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<HammerController>();
  std::vector<Rusty*> nails;
  GameObject* nail_group = GameObject::Create("Nails");
  for (int i = 0; i < kNailCount; ++i) nails.push_back(MakeNail(i, nail_group->transform()));
  engine::ParticleSystem* chips = nullptr;
  engine::Transform* hammer = MakeHammer(controller->yAxis, &chips);
  controller->_nailTops = MakeNailTopTemplate(controller->yAxis);
  controller->audioSource = source;
  controller->audio_Default = engine::sounds::Request("hammer_board");
  controller->audioNails = {engine::sounds::Request("hammer_blow_3"), engine::sounds::Request("hammer_blow_2"),
                            engine::sounds::Request("hammer_blow_1")};
  controller->numberText = toy_kit::MakeCounterLabel("NailCounter", {.caption = "nails"});
  controller->rangeCheck = 80;
  controller->layerCheck = engine::LayerMask({kBoardLayer});
  controller->Setup(cam, hammer, chips, current, next, nails);
  root->SetActive(true);
}

// ---- The card picture ---------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xf7d9b8), Color::Hex(0xfdf0e2), y / static_cast<float>(h)); });
  // The plank with its grain.
  const Vec2 c(w * 0.5f, h * 0.45f);
  p.RoundRect(c + Vec2(s * 0.01f, -s * 0.02f), Vec2(w * 0.46f, s * 0.3f), s * 0.04f, Color(0.45f, 0.28f, 0.15f, 0.25f));
  p.RoundRect(c, Vec2(w * 0.46f, s * 0.3f), s * 0.04f, kWoodLight);
  for (int k = 0; k < 6; ++k) {
    const float y = c.y - s * 0.24f + k * s * 0.095f;
    for (int x = static_cast<int>(w * 0.06f); x < static_cast<int>(w * 0.94f); x += 2) {
      const float wave = std::sin(x * 0.05f + k) * s * 0.01f;
      p.Blend(x, static_cast<int>(y + wave), kWoodDark, 0.55f);
    }
  }
  // Flattened heads and standing nails.
  const Vec2 heads[] = {{0.24f, 0.32f}, {0.52f, 0.26f}, {0.72f, 0.55f}};
  for (Vec2 f : heads) {
    Vec2 q(w * f.x, h * f.y);
    p.Circle(q, s * 0.05f, Color::Hex(0xa9743f));
    p.Circle(q, s * 0.038f, Color::Hex(0xb08a74));
    p.Circle(q + Vec2(-s * 0.01f, s * 0.01f), s * 0.014f, Color(1, 1, 1, 0.5f));
  }
  const Vec2 nails[] = {{0.3f, 0.58f}, {0.62f, 0.44f}};
  for (Vec2 f : nails) {
    Vec2 q(w * f.x, h * f.y);
    p.Line(q, q + Vec2(0, -s * 0.12f), s * 0.025f, Color::Hex(0x7b5644));
    p.RoundRect(q, Vec2(s * 0.06f, s * 0.016f), s * 0.01f, kRust);
  }
  // The hammer coming down, tilted.
  const Vec2 head(w * 0.66f, h * 0.8f);
  p.Line(head + Vec2(-s * 0.02f, -s * 0.04f), head + Vec2(s * 0.2f, -s * 0.38f), s * 0.06f, kHandle);
  p.RoundRect(head, Vec2(s * 0.17f, s * 0.07f), s * 0.03f, Color::Hex(0x8d95a5), -30);
  p.RoundRect(head + Vec2(-s * 0.005f, s * 0.012f), Vec2(s * 0.155f, s * 0.045f), s * 0.02f, kSteel, -30);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_42, engine::SceneInfo{.index = 42, .name = "Game_42", .display_name = "Nails",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_42
