// Aquarium (scene 59): a calm tank seen through its front glass: a deep
// water gradient, sand with pebbles, swaying weed, rising bubbles, spawn
// points and "Hole" triggers just beyond both screen edges, five kinds of
// fish, and the card picture. Fish swim in the plane z = 0 on the fish layer,
// each kind a little nearer or farther so crossing fish never interleave.
//
// Sections: palette, fish, the tank, the scene, the card picture,
// registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_59/aquarium_controller.hpp"
#include "toys/Game_59/fish.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Game_59 {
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

const Color kDeep = Color::Hex(0x1f5f8f);
const Color kShallow = Color::Hex(0x7fd8e8);
const Color kSand = Color::Hex(0xd6b27a);
const Color kWeed = Color::Hex(0x49b86f);

constexpr int kFishLayer = 8;
constexpr float kEdge = 3.3f;  // spawn points, just beyond the screen's sides
constexpr float kHole = 4.4f;  // exit triggers

// ---- Fish -------------------------------------------------------------------------

struct FishLook {
  const char* name;
  Color body, fin, band;
  int bands;         // white bands round the body
  float height;      // body height as a share of its length
  float tail;        // tail size
  float scale;
  float depth;       // z of this kind's swim plane
};

const FishLook kFish[] = {
    {"Clownfish", Color::Hex(0xff7a2f), Color::Hex(0xff9a4f), Color(1, 1, 1, 1), 2, 0.6f, 0.9f, 0.75f, -0.3f},
    {"BlueTang", Color::Hex(0x3f74ff), Color::Hex(0xffd23f), Color::Hex(0x1d2f7a), 1, 0.68f, 1.0f, 0.85f, -0.1f},
    {"YellowTang", Color::Hex(0xffd84a), Color::Hex(0xffe47a), Color::Hex(0xfff3c0), 0, 0.85f, 0.9f, 0.8f, 0.1f},
    {"Betta", Color::Hex(0xff6fb5), Color::Hex(0xc67bff), Color::Hex(0xffc4e4), 0, 0.55f, 1.6f, 0.7f, 0.3f},
    {"Neon", Color::Hex(0x3fd8c0), Color::Hex(0xff5d6c), Color::Hex(0xe9fffb), 1, 0.45f, 0.8f, 0.5f, 0.5f},
};

// A flat fin: a cone squashed flat in z, its tip pointing along +x from the origin.
engine::MeshPtr FinMesh(float length, float height) {
  engine::MeshPtr cone = content::Cone({.radius = height * 0.5f, .height = length, .segments = 20});
  return content::Transformed(*cone, content::MakeTransform(Vec3(length * 0.5f, 0, 0), Vec3(0, 0, 90), Vec3(1, 1, 0.18f)));
}

// The fish faces -x (its local left); its tail is at +x.
GameObject* MakeFishTemplate(const FishLook& f) {
  GameObject* fish = GameObject::Create(f.name);
  fish->SetActive(false);
  fish->SetLayer(kFishLayer);
  fish->transform()->SetLocalScale(Vec3(f.scale));
  engine::Transform* t = fish->transform();
  GameObject* look = Node("Look", t, Vec3(0, 0, f.depth));
  engine::Transform* l = look->transform();
  auto skin = materials::Plastic(f.body);
  skin->SetFloat("_Smoothness", 0.7f);
  auto fin = materials::Silicone(f.fin);
  Piece("Body", l, content::Sphere({.radius = 0.5f, .segments = 28, .rings = 14}), skin, Vec3(0),
        Vec3(0), Vec3(1, f.height, 0.42f));
  for (int i = 0; i < f.bands; ++i)
    Piece("Band_" + std::to_string(i), l, content::Sphere({.radius = 0.5f, .segments = 28, .rings = 14}),
          materials::Plastic(f.band), Vec3(-0.12f + 0.26f * i, 0, 0), Vec3(0),
          Vec3(0.09f, f.height * (1.02f - 0.12f * i), 0.44f));
  // Tail on a pivot that swings; dorsal and belly fins.
  GameObject* tail = Node("Tail", l, Vec3(0.42f, 0, 0));
  Piece("Fin", tail->transform(), FinMesh(0.45f * f.tail, 0.7f * f.tail), fin, Vec3(0.4f * f.tail, 0, 0),
        Vec3(0, 0, 180));
  auto* wag = tail->AddComponent<FinWiggle>();
  wag->amplitude = 22;
  wag->rate = 2.4f;
  Piece("Dorsal", l, FinMesh(0.35f, 0.3f), fin, Vec3(0.05f, f.height * 0.42f, 0), Vec3(0, 0, -120));
  Piece("Belly", l, FinMesh(0.22f, 0.2f), fin, Vec3(0.05f, -f.height * 0.42f, 0), Vec3(0, 0, 120));
  // Eyes on both sides, so a turned fish still looks at you.
  for (float side : {-1.0f, 1.0f}) {
    Piece("Eye", l, content::Sphere({.radius = 0.085f, .segments = 14, .rings = 8}), materials::Plastic(Color(1, 1, 1, 1)),
          Vec3(-0.3f, 0.06f, side * 0.17f));
    Piece("Pupil", l, content::Sphere({.radius = 0.05f, .segments = 12, .rings = 6}),
          materials::Plastic(Color::Hex(0x1d1b2e)), Vec3(-0.33f, 0.06f, side * 0.23f));
  }
  auto* box = fish->AddComponent<engine::BoxCollider>();
  box->size = {1.3f, std::max(0.7f, f.height + 0.1f), 0.8f};
  box->center = {0.1f, 0, f.depth};
  auto* body = fish->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);  // moved by its own swim step; the body only meets the triggers
  body->SetUseGravity(false);
  fish->AddComponent<Fish>();
  return fish;
}

// ---- The tank ---------------------------------------------------------------------

void MakeTank() {
  // The water's gradient in the colours of rows of vertices (one row at every fifth, so the middle stop has one):
  // the same picture as a gradient texture without a texture read on every pixel of the screen.
  const std::vector<content::ColorStop> water = {{0, kDeep}, {0.6f, Color::Hex(0x3c9cc4)}, {1, kShallow}};
  constexpr int kWaterRows = 5;
  engine::MeshPtr water_mesh = content::Plane({.size = {14, 14}, .resolution_x = 1, .resolution_y = kWaterRows,
                                               .facing = content::Axis::kNegZ});
  for (size_t i = 0; i < water_mesh->colors.size(); ++i)
    water_mesh->colors[i] = content::SampleGradient(water, static_cast<float>(i / 2) / kWaterRows);
  water_mesh->Touch();
  Piece("Water", nullptr, water_mesh, materials::Unlit(Color(1, 1, 1, 1)), Vec3(0, 0, 4));
  // Soft light shafts from the surface.
  for (int i = 0; i < 4; ++i)
    Piece("Shaft_" + std::to_string(i), nullptr,
          content::Plane({.size = {0.6f + 0.2f * i, 12}, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
          materials::Unlit(Color(1, 1, 1, 0.06f)), Vec3(-2.0f + 1.4f * i, 2, 3.5f), Vec3(0, 0, -14 + 5 * i));
  Piece("Sand", nullptr, content::RoundedBox({.size = {14, 1.6f, 6}, .radius = 0.5f}), materials::Silicone(kSand),
        Vec3(0, -4.55f, 1));
  const Color pebbles[] = {Color::Hex(0xc9b8a6), Color::Hex(0x9fa7b8), Color::Hex(0xe4c9a6), Color::Hex(0xb5907a)};
  for (int i = 0; i < 9; ++i) {
    const float x = -2.6f + 0.65f * i;
    Piece("Pebble_" + std::to_string(i), nullptr, content::Sphere({.radius = 0.18f + 0.05f * (i % 3), .segments = 16, .rings = 8}),
          materials::Silicone(pebbles[i % 4]), Vec3(x, -3.72f, 0.6f + 0.3f * (i % 2)), Vec3(0), Vec3(1, 0.6f, 1));
  }
  // Weed: stacks of capsules, each segment swaying a little more than the one below.
  const float weeds[] = {-2.0f, -1.3f, 1.5f, 2.2f};
  for (int w = 0; w < 4; ++w) {
    engine::Transform* parent = Node("Weed_" + std::to_string(w), nullptr, Vec3(weeds[w], -3.7f, 1.6f))->transform();
    for (int s = 0; s < 5; ++s) {
      GameObject* seg = Node("Segment", parent, Vec3(0, s == 0 ? 0 : 0.55f, 0));
      Piece("Leaf", seg->transform(), content::Capsule({.radius = 0.12f - 0.015f * s, .height = 0.7f, .segments = 12, .rings = 4}),
            materials::Silicone(Color::Lerp(kWeed, Color::Hex(0x9be07a), s / 5.0f)), Vec3(0, 0.3f, 0));
      auto* sway = seg->AddComponent<FinWiggle>();
      sway->axis = {0, 0, 1};
      sway->amplitude = 5.0f + 1.5f * s;
      sway->rate = 0.35f + 0.05f * w;
      sway->phase = 0.12f * s + 0.3f * w;
      parent = seg->transform();
    }
  }
  // Bubbles rising from the sand.
  for (float x : {-1.6f, 1.9f}) {
    GameObject* vent = Node("Bubbles", nullptr, Vec3(x, -3.6f, 0.8f));
    auto* ps = vent->AddComponent<engine::ParticleSystem>();
    ps->play_on_awake = true;
    ps->looping = true;
    ps->rate_over_time = 2.5f;
    ps->shape = engine::ParticleShape::Circle;
    ps->shape_radius = 0.15f;
    ps->start_speed_min = 0.1f;
    ps->start_speed_max = 0.2f;
    ps->gravity_modifier = -0.08f;
    ps->lifetime_min = 5.0f;
    ps->lifetime_max = 7.0f;
    ps->start_size_min = 0.08f;
    ps->start_size_max = 0.18f;
    ps->start_color_a = Color(1, 1, 1, 0.7f);
    ps->start_color_b = Color(0.85f, 0.97f, 1, 0.5f);
    ps->end_color = Color(1, 1, 1, 0.2f);
    ps->texture = content::CircleSprite({.width = 64, .height = 64});
    ps->blend = engine::ParticleBlend::Alpha;
    ps->Play();  // set up after it woke, so play_on_awake alone would not start it
  }
}

// ---- The scene ----------------------------------------------------------------------

void BuildScene() {
  engine::Camera* cam = toy_kit::MakeStage({.background = kDeep,
                                            .ambient_sky = Color::Hex(0xbfeeff),
                                            .ambient_ground = Color::Hex(0x3a6f8f),
                                            .camera_position = {0, 0, -10},
                                            .field_of_view = 45,
                                            .near_clip = 0.5f,
                                            .far_clip = 40,
                                            .sun_direction = {0.2f, -0.8f, 0.55f},
                                            .sun_color = Color::Hex(0xf2fbff),
                                            .sun_intensity = 1.0f});

  MakeTank();
  // Triggers on both sides, out of the fish layer so taps never land on them.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* hole = Node(side < 0 ? "HoleLeft" : "HoleRight", nullptr, Vec3(side * kHole, 0, 0));
    hole->SetTag("Hole");
    auto* box = hole->AddComponent<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = {0.6f, 8, 3};
  }
  GameObject* right = Node("PosRight", nullptr, Vec3(kEdge, 0, 0));
  GameObject* left = Node("PosLeft", nullptr, Vec3(-kEdge, 0, 0));

  GameObject* root = GameObject::Create("Aquarium");
  root->SetActive(false);  // the controller wakes once its scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<AquariumController>();
  controller->_rangeCheck = 30;
  controller->_layerCheck = engine::LayerMask({kFishLayer});
  controller->audioClip = {engine::sounds::Request("fish_splash_1"), engine::sounds::Request("fish_splash_2"),
                           engine::sounds::Request("fish_splash_3")};
  for (const FishLook& f : kFish) controller->fishPrefabs.emplace_back(MakeFishTemplate(f));
  controller->Setup(right->transform(), left->transform(), cam, source);
  root->SetActive(true);
}

// ---- The card picture -----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  p.FillRows([&](int y) { return Color::Lerp(kDeep, kShallow, y / static_cast<float>(h)); });
  p.FillBelow([&](int x) { return h * 0.16f + std::sin(x * 0.05f) * s * 0.015f; }, kSand);
  for (int i = 0; i < 3; ++i) {
    const float x = w * (0.15f + 0.3f * i);
    p.Line({x, h * 0.12f}, {x + s * 0.03f, h * (0.35f + 0.06f * i)}, s * 0.03f, kWeed);
  }
  struct Drawn {
    Vec2 at;
    float size;
    int kind;
    bool right;
  };
  const Drawn fish[] = {{{0.35f, 0.62f}, 0.13f, 0, true}, {{0.68f, 0.42f}, 0.15f, 1, false}, {{0.62f, 0.78f}, 0.09f, 3, true}};
  for (const Drawn& f : fish) {
    const FishLook& look = kFish[f.kind];
    const Vec2 c(w * f.at.x, h * f.at.y);
    const float dir = f.right ? 1.0f : -1.0f, r = s * f.size;
    p.Shape(c.x - r * 2, c.y - r, c.x + r * 2, c.y + r, look.fin, [&](Vec2 q) {
      const Vec2 d = q - (c - Vec2(dir * r * 1.15f, 0));
      return std::max(std::abs(d.y) - std::abs(d.x) * 0.7f, std::max(-d.x * dir, d.x * dir - r * 0.6f));
    });
    p.Shape(c.x - r, c.y - r, c.x + r, c.y + r, look.body, [&](Vec2 q) {
      const Vec2 d = (q - c) / Vec2(r, r * look.height);
      return (glm::length(d) - 1) * r * look.height;
    });
    if (look.bands > 0) p.RoundRect(c, {r * 0.09f, r * look.height * 0.9f}, r * 0.05f, look.band);
    p.Circle(c + Vec2(dir * r * 0.55f, r * 0.12f), r * 0.14f, Color(1, 1, 1, 1));
    p.Circle(c + Vec2(dir * r * 0.6f, r * 0.12f), r * 0.08f, Color::Hex(0x1d1b2e));
  }
  for (int i = 0; i < 6; ++i)
    p.Circle({w * (0.82f + 0.03f * std::sin(i * 1.7f)), h * (0.2f + 0.12f * i)}, s * (0.012f + 0.004f * (i % 3)),
             Color(1, 1, 1, 0.6f));
}

}  // namespace

// ---- Registration ---------------------------------------------------------------------

PL_REGISTER_SCENE(game_59, engine::SceneInfo{.index = 59, .name = "Game_59", .display_name = "Aquarium",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_59
