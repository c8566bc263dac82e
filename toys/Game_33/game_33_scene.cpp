// Trash throw (scene 33): a cosy room corner seen from standing height, a
// round wire-look bin on a rug that stands on one of four spots, crumpled
// paper balls thrown from the camera, a counter of balls landed, and the
// card picture. The bin's wall is a ring of static boxes; a trigger tagged
// "Item" fills its lower half.
//
// Sections: palette, paper ball, bin, the scene, the card picture,
// registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_33/drag_controller.hpp"
#include "toys/Game_33/obj_drag.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "toys/toy_kit/toy_textures.hpp"
#include "toys/toy_kit/unlit_under_light.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Game_33 {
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

const Color kWall = Color::Hex(0xdfe9f7);
const Color kRug = Color::Hex(0xf6c7d2);
const Color kBin = Color::Hex(0x6cc3a8);
const Color kPaper = Color::Hex(0xf7f4ec);

constexpr float kBinRadius = 1.05f;
constexpr float kBinHeight = 1.3f;
constexpr float kBallRadius = 0.32f;
constexpr float kBallScale = 0.7f;  // new and reused balls alike

// ---- Paper ball -------------------------------------------------------------------

// A sphere pushed in and out by noise: crumpled paper.
engine::MeshPtr CrumpledMesh() {
  engine::MeshPtr m = content::Sphere({.radius = kBallRadius, .segments = 20, .rings = 12});
  for (Vec3& p : m->positions) {
    const Vec3 d = glm::normalize(p);
    const float n = content::ValueNoise(Vec2(d.x * 3.1f + d.z * 1.7f, d.y * 3.3f - d.z * 2.1f) * 2.0f, 33);
    p = d * kBallRadius * (0.82f + 0.3f * n);
  }
  m->RecalculateNormals();
  return m;
}

GameObject* MakeBallTemplate() {
  GameObject* ball = GameObject::Create("PaperBall");
  ball->SetActive(false);
  ball->transform()->SetLocalScale(Vec3(kBallScale));
  auto mat = materials::Silicone(kPaper);
  mat->SetFloat("_Smoothness", 0.1f);
  ball->AddComponent<engine::MeshRenderer>(CrumpledMesh(), mat);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(0.05f);
  body->SetDrag(0.15f);
  body->SetContinuous(true);
  auto* col = ball->AddComponent<engine::SphereCollider>();
  col->radius = kBallRadius * 0.95f;
  col->bounciness = 0.15f;
  ball->AddComponent<ObjDrag>();
  return ball;
}

// ---- Bin ----------------------------------------------------------------------------

engine::Transform* MakeBin() {
  GameObject* bin = GameObject::Create("Bin");
  engine::Transform* t = bin->transform();
  auto shell = materials::Plastic(kBin);
  Piece("Shell", t, content::Cylinder({.radius = kBinRadius, .height = kBinHeight, .segments = 40, .cap_top = false}),
        shell, Vec3(0, kBinHeight * 0.5f, 0));
  // The inside, drawn facing inwards, a shade darker.
  engine::MeshPtr inner = content::Cylinder({.radius = kBinRadius - 0.05f, .height = kBinHeight - 0.05f, .segments = 40,
                                            .cap_top = false});
  content::FlipFaces(*inner);
  Piece("Inside", t, inner, materials::Plastic(Color::Hex(0x4e9e86)), Vec3(0, kBinHeight * 0.5f + 0.02f, 0));
  Piece("Lip", t, content::Torus({.radius = kBinRadius, .tube_radius = 0.07f, .segments = 48, .sides = 12}),
        materials::Plastic(Color::Hex(0xf9f6f0)), Vec3(0, kBinHeight, 0));
  for (int i = 0; i < 2; ++i)
    Piece("Band_" + std::to_string(i), t, content::Torus({.radius = kBinRadius + 0.01f, .tube_radius = 0.025f, .segments = 48, .sides = 8}),
          materials::Plastic(Color::Hex(0x8ad6bf)), Vec3(0, 0.35f + 0.4f * i, 0));
  // Wall: a ring of thin static boxes; floor: one box.
  const int sides = 12;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * i / sides;
    GameObject* panel = Node("Wall_" + std::to_string(i), t, Vec3(std::sin(a), 0, std::cos(a)) * kBinRadius +
                                                                Vec3(0, kBinHeight * 0.5f, 0));
    panel->transform()->SetLocalEulerAngles({0, a * 57.29578f, 0});
    panel->AddComponent<engine::BoxCollider>()->size = {kBinRadius * 0.56f, kBinHeight, 0.08f};
  }
  Node("Bottom", t, Vec3(0, 0.05f, 0))->AddComponent<engine::BoxCollider>()->size = {2 * kBinRadius, 0.1f, 2 * kBinRadius};
  GameObject* inside = Node("Catch", t, Vec3(0, kBinHeight * 0.35f, 0));
  inside->SetTag("Item");
  auto* trigger = inside->AddComponent<engine::BoxCollider>();
  trigger->is_trigger = true;
  trigger->size = {kBinRadius * 1.3f, kBinHeight * 0.6f, kBinRadius * 1.3f};
  return t;
}

// ---- The scene ------------------------------------------------------------------------

void BuildScene() {
  engine::Camera* cam = toy_kit::MakeStage({.background = kWall,
                                            .ambient_sky = Color::Hex(0xf3f6ff),
                                            .ambient_ground = Color::Hex(0xb5a49a),
                                            .camera_position = {0, 4.0f, -3.0f},
                                            .look_at = Vec3(0, 0.4f, 7.0f),
                                            .field_of_view = 55,
                                            .near_clip = 0.3f,
                                            .far_clip = 80,
                                            .sun_direction = {-0.3f, -0.8f, 0.5f},
                                            .sun_color = Color::Hex(0xfff5e8)});

  // Floor boards, the back wall with its skirting, and a round rug.
  // The matte floor lies still under the stage's light: lit, its colours are scaled by the light and lifted by its
  // sheen by 0.015 to 0.021 (linear) across the screen, so it is drawn unlit in those colours.
  auto floor_mat = toy_kit::UnlitUnderLight(toy_kit::WoodTexture(Color::Hex(0xe8c9a2), Color::Hex(0xc99c6e), 33),
                                            {1.694f, 1.644f, 1.62f}, {0.018f, 0.018f, 0.018f});
  floor_mat->texture_scale = {3, 6};
  GameObject* floor = Piece("Floor", nullptr, content::Box({.size = {30, 1, 40}}), floor_mat, Vec3(0, -0.5f, 10));
  floor->AddComponent<engine::BoxCollider>()->size = {30, 1, 40};
  // The matte wall faces the camera square on: lit, its colour varied by under one level across the screen, so it
  // is drawn unlit in the colour its light gave it (kWall under this stage's light).
  GameObject* wall = Piece("BackWall", nullptr, content::Box({.size = {30, 12, 0.5f}}),
                           toy_kit::UnlitShowing(Color::Hex(0xf3f4f7)), Vec3(0, 6, 14));
  wall->AddComponent<engine::BoxCollider>()->size = {30, 12, 0.5f};
  Piece("Skirting", nullptr, content::Box({.size = {30, 0.5f, 0.2f}}), materials::Plastic(Color(1, 1, 1, 1)),
        Vec3(0, 0.25f, 13.7f));
  // A window on the wall: white frame, sky pane with two cross bars.
  Piece("WindowFrame", nullptr, content::RoundedBox({.size = {3.2f, 1.5f, 0.2f}, .radius = 0.1f}),
        materials::Plastic(Color(1, 1, 1, 1)), Vec3(-1.0f, 1.95f, 13.65f));
  Piece("WindowPane", nullptr, content::Box({.size = {2.9f, 1.2f, 0.05f}}), materials::Unlit(Color::Hex(0xbfe6ff)),
        Vec3(-1.0f, 1.95f, 13.52f));
  Piece("WindowBarV", nullptr, content::Box({.size = {0.1f, 1.2f, 0.08f}}), materials::Plastic(Color(1, 1, 1, 1)),
        Vec3(-1.0f, 1.95f, 13.48f));
  Piece("WindowBarH", nullptr, content::Box({.size = {2.9f, 0.1f, 0.08f}}), materials::Plastic(Color(1, 1, 1, 1)),
        Vec3(-1.0f, 1.95f, 13.48f));
  // The rug's top is matte and flat: lit, it varied by a level either side of one colour, so it is drawn unlit in
  // that colour (kRug under this stage's light); its thin edge stays lit.
  Piece("Rug", nullptr, content::Lathe({.profile = {{4.2f, 0.02f}, {0, 0.02f}}, .segments = 64}),
        toy_kit::UnlitShowing(Color::Hex(0xfef5f8)), Vec3(0, 0.02f, 7));
  Piece("RugEdge", nullptr, content::Cylinder({.radius = 4.2f, .height = 0.04f, .segments = 64, .cap_top = false,
                                                .cap_bottom = false}),
        materials::Silicone(kRug), Vec3(0, 0.02f, 7));
  Piece("RugRing", nullptr, content::Torus({.radius = 3.6f, .tube_radius = 0.06f, .segments = 64, .sides = 8}),
        materials::Silicone(Color(1, 1, 1, 1)), Vec3(0, 0.04f, 7));

  engine::Transform* bin = MakeBin();
  std::vector<engine::Transform*> spots;
  const Vec3 places[] = {{0, 0, 6.5f}, {-1.5f, 0, 8.5f}, {1.6f, 0, 7.6f}, {-1.0f, 0, 5.4f}, {1.0f, 0, 9.8f}};
  for (int i = 0; i < 5; ++i) spots.push_back(Node("Spot_" + std::to_string(i), nullptr, places[i])->transform());

  GameObject* root = GameObject::Create("TrashToy");
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<DragController>();
  controller->objDrag = MakeBallTemplate();
  controller->speed = 0.1f;
  controller->timeDrag = 0.6f;
  controller->audioDrag = engine::sounds::Request("paper_throw");
  controller->audioTrue = engine::sounds::Request("bin_land");
  controller->audioEmpty = engine::sounds::Request("bin_empty");
  controller->Setup(bin, spots, toy_kit::MakeCounterLabel("TrashCounter", {.caption = "in the bin"}), cam, source);
}

// ---- The card picture -----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  p.FillRows([&](int y) {
    return y < h * 0.35f ? Color::Lerp(Color::Hex(0xd9b48a), Color::Hex(0xe8c9a2), y / (h * 0.35f)) : kWall;
  });
  // The bin, slightly from above.
  const Vec2 c(w * 0.56f, h * 0.3f);
  p.RoundRect(c + Vec2(s * 0.03f, -s * 0.015f), {s * 0.2f, s * 0.035f}, s * 0.035f, Color(0.3f, 0.2f, 0.15f, 0.25f));
  p.RoundRect(c + Vec2(0, s * 0.13f), {s * 0.17f, s * 0.15f}, s * 0.03f, kBin);
  p.RoundRect(c + Vec2(0, s * 0.28f), {s * 0.185f, s * 0.035f}, s * 0.035f, Color::Hex(0x4e9e86));
  p.Line(c + Vec2(-s * 0.185f, s * 0.28f), c + Vec2(s * 0.185f, s * 0.28f), s * 0.02f, Color::Hex(0xf9f6f0));
  // A paper ball on its arc.
  for (int i = 0; i < 7; ++i) {
    const float t = i / 6.0f;
    const Vec2 q(w * (0.15f + 0.38f * t), h * (0.5f + 0.35f * std::sin(t * 2.6f)));
    p.Circle(q, s * 0.008f, Color(0.55f, 0.6f, 0.75f, 0.6f));
  }
  const Vec2 ball(w * 0.54f, h * 0.74f);
  p.Circle(ball, s * 0.075f, Color::Hex(0xdcd6c8));
  p.Circle(ball + Vec2(-s * 0.008f, s * 0.008f), s * 0.065f, kPaper);
  p.Line(ball + Vec2(-s * 0.04f, 0), ball + Vec2(s * 0.02f, s * 0.03f), s * 0.006f, Color::Hex(0xcfc8b8));
  p.Line(ball + Vec2(-s * 0.01f, -s * 0.04f), ball + Vec2(s * 0.035f, -s * 0.005f), s * 0.006f, Color::Hex(0xcfc8b8));
}

}  // namespace

// ---- Registration ---------------------------------------------------------------------

PL_REGISTER_SCENE(game_33, engine::SceneInfo{.index = 33, .name = "Game_33", .display_name = "Trash Throw",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_33
