// Number Puzzle (scene 27): a wooden tray seen from above holding fifteen
// plastic number blocks and one empty place; blocks slide under the finger and
// knock into each other and the frame. Also the card picture of the home grid.
//
// Sections: palette, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/mesh_text.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_server_3d.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_27/block_puzzle.hpp"
#include "toys/Game_27/number_puzzle.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace Game_27 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kBackground = Color::Hex(0xdceefa);
// Eight colours serve fifteen blocks by index modulo 8, so block 8 repeats the colour of block 0.
const Color kBlockColors[] = {Color::Hex(0xffb4a2), Color::Hex(0xffd6a5), Color::Hex(0xfdffb6), Color::Hex(0xcaffbf),
                              Color::Hex(0x9bf6ff), Color::Hex(0xa0c4ff), Color::Hex(0xbdb2ff), Color::Hex(0xffc6ff)};
// Given to the blocks and to the puzzle's layerCheck alike; the two must match or a press finds no
// block.
constexpr int kBlockLayer = 9;
// A block of 0.93 on a pitch of 1 leaves a gap of 0.07 between neighbours.
constexpr float kPitch = 1.0f, kBlock = 0.93f, kBlockHeight = 0.42f;
// Comes to 4.06: an outer block's edge lies at 1.5 + 0.465 = 1.965 and the frame's inner face at
// 2.03, so 0.065 stays free on each side.
constexpr float kInner = 4 * kPitch + 0.06f;  // room inside the frame
constexpr float kPushSpeed = 6.0f;            // above the knock speed: pushes click, drifting blocks do not

// ---- The scene ------------------------------------------------------------------

GameObject* Box(const std::string& name, engine::Transform* parent, Vec3 at, Vec3 size, float radius,
                const engine::MaterialPtr& mat, bool solid) {
  GameObject* go = GameObject::Create(name, parent);
  engine::content::RoundedBoxDesc d;
  d.size = size;
  d.radius = radius;
  go->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(d), mat);
  go->transform()->SetPosition(at);
  // The tray floor is the one box made without a collider. Blocks do not rest on it: their bodies
  // have no gravity and a fixed height.
  if (solid) {
    auto* col = go->AddComponent<engine::BoxCollider>();
    col->size = size;
    col->friction = 0.1f;
    col->bounciness = 0.3f;
  }
  return go;
}

// Builds things in the order they refer to each other: the camera before the puzzle that points to
// it, the "Blocks" parent before the blocks, and each block before its label.
void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xf4f8ff);
  rs.ambient_ground = Color::Hex(0xb8a890);
  rs.ambient_intensity = 0.85f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 40;
  cam->background_color = kBackground;
  // Straight down on the tray, screen up along +z.
  cam_go->transform()->SetPosition({0, 15.5f, 0.35f});
  cam_go->transform()->SetEulerAngles({90, 0, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff6e8);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.3f, -0.85f, 0.42f)));

  GameObject* root = GameObject::Create("PuzzleTray");
  // Inactive until the tray is complete, because NumberPuzzle::Start walks the blocks and writes
  // on their labels, so both must exist by then.
  root->SetActive(false);
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* puzzle = root->AddComponent<NumberPuzzle>();
  puzzle->audioSource = source;
  puzzle->audioClip = engine::sounds::Request("plastic_click");
  // Far enough for the camera's height: from 15.5 down to the block tops at 0.42 is about 15
  // units.
  puzzle->rangeCheck = 40;
  puzzle->layerCheck = engine::LayerMask({kBlockLayer});
  puzzle->speed = kPushSpeed;
  puzzle->mainCamera = cam;

  engine::content::NoiseDesc grain;
  grain.width = 64;
  grain.height = 256;
  grain.cells = 3;
  grain.low = Color::Hex(0xc99a66);
  grain.high = Color::Hex(0xe8c38f);
  auto wood = engine::materials::Wood(engine::content::NoiseTexture(grain));
  // Centred at -0.15 and 0.3 thick, so its top is at height 0, level with the undersides of the
  // blocks.
  Box("TrayFloor", root->transform(), {0, -0.15f, 0}, {kInner + 0.9f, 0.3f, kInner + 0.9f}, 0.2f,
      engine::materials::Wood(engine::content::NoiseTexture(grain), Color::Hex(0xd9b68a)), false);
  // The distance from the tray's centre to the middle of a frame bar: 2.03 + 0.21 = 2.24. This
  // puts the bar's inner face exactly at kInner / 2.
  const float wall = 0.42f, half = kInner * 0.5f + wall * 0.5f;
  // The north and south bars are longer by two wall widths (4.9) and cover the corners; east and
  // west (4.06) fit between them. The bars reach up to 0.55, above the block tops at 0.42.
  Box("FrameNorth", root->transform(), {0, 0.2f, half}, {kInner + 2 * wall, 0.7f, wall}, 0.1f, wood, true);
  Box("FrameSouth", root->transform(), {0, 0.2f, -half}, {kInner + 2 * wall, 0.7f, wall}, 0.1f, wood, true);
  Box("FrameEast", root->transform(), {half, 0.2f, 0}, {wall, 0.7f, kInner}, 0.1f, wood, true);
  Box("FrameWest", root->transform(), {-half, 0.2f, 0}, {wall, 0.7f, kInner}, 0.1f, wood, true);

  GameObject* blocks = GameObject::Create("Blocks", root->transform());
  // NumberPuzzle numbers the direct children of this transform, so only blocks belong under it.
  puzzle->numberPuzzles = blocks->transform();
  engine::content::PlaneDesc face;
  face.size = {kBlock * 0.8f, kBlock * 0.8f};
  face.resolution_x = face.resolution_y = 1;
  face.facing = engine::content::Axis::kPosY;
  const engine::MeshPtr label_mesh = engine::content::Plane(face);
  for (int i = 0; i < 15; ++i) {
    // Rows run from +z, the top of the screen, downwards. Block 0 lands at x -1.5, z 1.5 and block
    // 14 (row 3, column 2) at x 0.5, z -1.5; there is no block 15, which leaves the place at x
    // 1.5, z -1.5 empty.
    const int r = i / 4, c = i % 4;
    const Vec3 at((c - 1.5f) * kPitch, kBlockHeight * 0.5f, (1.5f - r) * kPitch);
    GameObject* block = Box("Block_" + std::to_string(i), blocks->transform(), at, {kBlock, kBlockHeight, kBlock}, 0.1f,
                            engine::materials::Plastic(kBlockColors[i % std::size(kBlockColors)]), true);
    block->SetLayer(kBlockLayer);
    auto* body = block->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    // Drag slows a block down once the finger no longer sets its velocity.
    body->SetDrag(4);
    body->SetUseGravity(false);
    // No turning about any axis and no movement along y, so blocks only slide flat and stay square
    // to the tray.
    body->SetConstraints(engine::kFreezeX | engine::kFreezeY | engine::kFreezeZ, engine::kFreezeY);
    block->AddComponent<BlockPuzzle>();
    block->AddComponent<BlockPuzzle2D>();
    GameObject* label = GameObject::Create("Label", block->transform());
    // Relative to the block's centre: half its height, plus 0.006 so that the label does not lie
    // in the same plane as the block's top.
    label->transform()->SetLocalPosition({0, kBlockHeight * 0.5f + 0.006f, 0});
    auto label_mat = engine::materials::Unlit(Color(1, 1, 1, 1));
    label_mat->shading = engine::ShadingModel::TransparentUnlit;
    label->AddComponent<engine::MeshRenderer>(label_mesh, label_mat);
    // No text is set here; NumberPuzzle::Start deals the numbers out.
    auto* text = label->AddComponent<engine::MeshText>();
    text->color = Color::Hex(0x4a3b5c);
    text->size_px = 76;
  }
  root->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // The buffer must have its full size before the painter draws into it. The cast comes first so
  // that the product is computed in size_t, not int.
  rgba.assign(size_t(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xcfe6f7), Color::Hex(0xe9f4fc), y / float(h)); });
  // Sizes derive from the shorter side, so the tray stays square and fits on a card of any
  // proportions: its half width is 2 * 0.17 + 0.06 = 0.4 of s.
  const float s = float(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.5f);
  const float cell = s * 0.17f;
  p.RoundRect(c + Vec2(s * 0.01f, -s * 0.02f), Vec2(cell * 2 + s * 0.06f), s * 0.05f, Color(0.3f, 0.2f, 0.1f, 0.25f));
  p.RoundRect(c, Vec2(cell * 2 + s * 0.06f), s * 0.05f, Color::Hex(0xd9a86c));
  p.RoundRect(c, Vec2(cell * 2 + s * 0.01f), s * 0.02f, Color::Hex(0xb98552));
  for (int i = 0; i < 15; ++i) {
    const int r = i / 4, k = i % 4;
    // Same grid as the scene, but block 14 is moved 0.45 of a cell towards the empty place, as if
    // caught sliding.
    const Vec2 b = c + Vec2((k - 1.5f) * cell, (1.5f - r) * cell) + (i == 14 ? Vec2(cell * 0.45f, 0) : Vec2(0));
    p.RoundRect(b + Vec2(0, -s * 0.006f), Vec2(cell * 0.45f), s * 0.02f, Color(0.2f, 0.15f, 0.1f, 0.3f));
    p.RoundRect(b, Vec2(cell * 0.45f), s * 0.02f, kBlockColors[i % std::size(kBlockColors)]);
    // A few pips standing in for the numbers at card size.
    const int pips = 1 + (i * 7) % 4;
    // The count runs 1, 4, 3, 2 along each row. Subtracting (pips - 1) / 2 centres them: four pips
    // sit at -0.3, -0.1, 0.1 and 0.3 of a cell, inside the block's half width of 0.45.
    for (int d = 0; d < pips; ++d)
      p.Circle(b + Vec2((d - (pips - 1) * 0.5f) * cell * 0.2f, 0), s * 0.014f, Color::Hex(0x4a3b5c));
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_27, engine::SceneInfo{.index = 27, .name = "Game_27", .display_name = "Number Puzzle",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_27
