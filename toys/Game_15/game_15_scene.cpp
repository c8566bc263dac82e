// Ball table (scene 15): glossy balls on a soft felt tray seen straight from
// above through an orthographic camera (60 screen pixels to a unit on a
// 1280-pixel-high screen, so a fling's pixels per frame are the finger's own
// speed in units per second at 60 fps), four walls just outside the screen
// edges, three decorative holes, and the card picture. The balls move in the
// 2D physics world without gravity: the tilt is their only pull.
//
// Sections: palette, the tray, the balls, the scene, the card picture,
// registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_15/ball.hpp"
#include "toys/Game_15/ball_controller.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Game_15 {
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

const Color kFelt = Color::Hex(0xffe2c6);
const Color kFeltEdge = Color::Hex(0xf2b994);
// BuildScene makes one ball per entry, so editing this list changes the number of balls. The card
// picture reads the first six entries, so at least six must remain.
const Color kBalls[] = {Color::Hex(0xff5d73), Color::Hex(0xffa64a), Color::Hex(0xffd84a), Color::Hex(0x63d28e),
                        Color::Hex(0x46c4e0), Color::Hex(0x5b8cff), Color::Hex(0xa77bff), Color::Hex(0xff8fd0),
                        Color::Hex(0xffffff), Color::Hex(0x3f4a6b)};

// Half the view height in units: 640 / 60 is about 10.67, so the whole screen height spans about
// 21.33 units.
constexpr float kOrthoSize = 1280.0f / 2 / 60;  // 60 pixels a unit
// Used by both the mesh and the collider, so balls touch where they appear to.
constexpr float kBallRadius = 0.85f;

// ---- The tray ---------------------------------------------------------------------

// Felt with a soft darker band along the edges, where the walls stand.
engine::TexturePtr FeltTexture() {
  // Close to the 9:16 shape of the tray plane. Spread over 12 units of width, 240 pixels make 20
  // pixels to a unit.
  const int w = 240, h = 426;
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "ball_tray_felt";
  tex->width = w;
  tex->height = h;
  tex->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance from the pixel's centre to the nearest border, in steps of 14 pixels. The
      // outermost pixel gives 0.5 / 14, about 0.04 and almost pure edge colour; from 14 pixels
      // inward the clamp leaves plain felt. On the tray the band is 0.7 units wide.
      const float edge = std::min({x + 0.5f, w - x - 0.5f, y + 0.5f, h - y - 0.5f}) / 14.0f;
      const float fibre = content::ValueNoise(Vec2(x * 0.9f, y * 0.9f), 15);
      Color c = Color::Lerp(kFeltEdge, kFelt, std::clamp(edge, 0.0f, 1.0f));
      // The low factor keeps the grain faint: a noise value of 1 mixes in only a quarter of the
      // tint.
      c = Color::Lerp(c, Color::Hex(0xf7cfae), 0.25f * fibre);
      uint8_t* p = tex->Pixel(x, y);
      // Adding 0.5 before the cast rounds to the nearest byte, where a bare cast would cut the
      // fraction off.
      p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
      p[3] = 255;
    }
  tex->Touch();
  return tex;
}

void MakeTray() {
  // The width works out at 21.33 * 720 / 1280 = 12 units, so the plane exactly fills a 720 by 1280
  // screen.
  const Vec2 size(kOrthoSize * 2 * 720.0f / 1280.0f, kOrthoSize * 2);
  GameObject* floor = Piece("TrayFloor", nullptr,
                            content::Plane({.size = size, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
                            toy_kit::SolidUnlit(FeltTexture()), Vec3(0, 0, 1));
  // The surface the corner rays land on (a 3D collider behind the balls).
  auto* box = floor->AddComponent<engine::BoxCollider>();
  // Far larger than the visible plane, so the corner rays still land on screens wider than 9:16. A
  // depth of 0.2 centred at 0.1 puts the front face level with the felt.
  box->size = {60, 60, 0.2f};
  box->center = {0, 0, 0.1f};
  const Vec3 holes[] = {{-3.2f, 6.0f, 0}, {3.4f, -1.5f, 0}, {-2.0f, -7.0f, 0}};
  for (int i = 0; i < 3; ++i) {
    // At z 0.99 the hole lies just in front of the felt at z 1. The balls at z 0 reach back only
    // to 0.85, so they pass in front of it.
    GameObject* hole = Node("Hole_" + std::to_string(i), nullptr, holes[i] + Vec3(0, 0, 0.99f));
    hole->AddComponent<HoleController>();
    Piece("Rim", hole->transform(), content::Cylinder({.radius = 1.15f, .height = 0.01f, .segments = 40}),
          materials::Unlit(Color::Hex(0xe8a884)), Vec3(0), Vec3(-90, 0, 0));
    // Smaller than the rim and 0.005 nearer the camera, so the rim shows around it as a ring 0.15
    // wide instead of flickering through.
    Piece("Pit", hole->transform(), content::Cylinder({.radius = 1.0f, .height = 0.01f, .segments = 40}),
          materials::Unlit(Color::Hex(0xa8614a)), Vec3(0, 0, -0.005f), Vec3(-90, 0, 0));
  }
}

// Adds a collider but no body, which keeps the wall fixed under impacts and out of reach of the
// finger. The thin side must stay 2 units, because FitWalls offsets the centre by 1.
engine::Transform* MakeWall(const std::string& name, Vec3 at, Vec2 size, engine::Transform* parent) {
  GameObject* wall = Node(name, parent, at);
  wall->AddComponent<engine::BoxCollider2D>()->size = size;
  return wall->transform();
}

// ---- The balls --------------------------------------------------------------------

Ball* MakeBall(int i, engine::Transform* parent, Vec2 at) {
  GameObject* go = Node("Ball_" + std::to_string(i), parent, Vec3(at, 0));
  auto mat = materials::Plastic(kBalls[i % std::size(kBalls)]);
  mat->SetFloat("_Smoothness", 0.92f);
  go->AddComponent<engine::MeshRenderer>(content::Sphere({.radius = kBallRadius, .segments = 32, .rings = 16}), mat);
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  // Drag takes speed off continuously, so a flung ball slows down even without hitting anything.
  body->SetDrag(0.35f);
  body->SetAngularDrag(0.5f);
  auto* circle = go->AddComponent<engine::CircleCollider2D>();
  circle->radius = kBallRadius;
  circle->bounciness = 0.55f;
  circle->friction = 0.2f;
  // BuildScene passes a parent that is still inactive, so Awake waits until the body and the
  // controller both exist.
  return go->AddComponent<Ball>();
}

// ---- The scene --------------------------------------------------------------------

void BuildScene() {
  // The background repeats the felt colour, so on a screen wider than the tray the strips beside
  // it do not stand out.
  engine::Camera* cam = toy_kit::MakeStage({.background = kFelt,
                                            .ambient_sky = Color::Hex(0xfff3e8),
                                            .ambient_ground = Color::Hex(0xc9a08c),
                                            .ambient_intensity = 0.8f,
                                            .camera_position = {0, 0, -10},
                                            .orthographic = true,
                                            .orthographic_size = kOrthoSize,
                                            .near_clip = 0.1f,
                                            .far_clip = 40,
                                            .sun_direction = {0.35f, -0.45f, 0.8f},
                                            .sun_color = Color::Hex(0xfff8f0),
                                            .sun_intensity = 1.1f});

  // The tray has to exist before the root is activated, since FitWalls casts its rays at the
  // tray's box.
  MakeTray();

  GameObject* root = GameObject::Create("BallTable");
  root->SetActive(false);  // the controller wakes once its scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<BallController>();
  Border border;
  // These are starting positions; FitWalls later moves each wall along its thin axis only. On a
  // 720 by 1280 screen the top wall goes from 12 to about 11.67, while the side walls at 7 and -7
  // already fit. The length of 40 makes the walls overlap at the corners, leaving no gap.
  border.m_border_Top = MakeWall("WallTop", {0, 12, 0}, {40, 2}, root->transform());
  border.m_border_Bot = MakeWall("WallBottom", {0, -12, 0}, {40, 2}, root->transform());
  border.m_border_Right = MakeWall("WallRight", {7, 0, 0}, {2, 40}, root->transform());
  border.m_border_Left = MakeWall("WallLeft", {-7, 0, 0}, {2, 40}, root->transform());
  std::vector<Ball*> balls;
  const int count = static_cast<int>(std::size(kBalls));
  for (int i = 0; i < count; ++i) {
    // Each ball turns about 137.5 degrees from the one before, so they do not line up in spokes.
    const float a = i * 2.39996f;  // a sunflower spiral
    // The square root spreads the balls evenly over the area instead of crowding the middle: ball
    // 0 lies about 1.34 units from the centre at (0, 1) and ball 9 about 5.86.
    const float r = 1.9f * std::sqrt(static_cast<float>(i) + 0.5f);
    balls.push_back(MakeBall(i, root->transform(), {r * std::cos(a), 1.0f + r * std::sin(a)}));
  }
  controller->_speed = 5;
  controller->Setup(border, cam, balls, source, engine::sounds::Request("ball_knock"));
  root->SetActive(true);
}

// ---- The card picture -------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  content::PixelPainter p(w, h, rgba);
  const float s = static_cast<float>(std::min(w, h));
  // Starts at 40 percent felt in row 0 and approaches full felt at the last row; the middle row is
  // at 70 percent.
  p.FillRows([&](int y) { return Color::Lerp(kFeltEdge, kFelt, 0.4f + 0.6f * y / static_cast<float>(h)); });
  // The second argument is a half size, so the tray takes 84 percent of each side and leaves a
  // margin of 8 percent.
  p.RoundRect({w * 0.5f, h * 0.5f}, {w * 0.42f, h * 0.42f}, s * 0.08f, kFelt);
  // Positions are fractions of the width and height, while radii come from the shorter side, so
  // the balls stay round in a picture of another shape.
  const Vec2 at[] = {{0.32f, 0.35f}, {0.55f, 0.3f}, {0.7f, 0.52f}, {0.42f, 0.6f}, {0.62f, 0.74f}, {0.3f, 0.72f}};
  for (int i = 0; i < 6; ++i) {
    const Vec2 c(w * at[i].x, h * at[i].y);
    const float r = s * 0.095f;
    // Painted in the order shadow, ball, highlight, because each covers part of the one before.
    p.SoftCircle(c + Vec2(s * 0.015f, -s * 0.02f), r, s * 0.03f, Color(0.45f, 0.25f, 0.2f, 0.25f));
    p.Circle(c, r, kBalls[i]);
    p.SoftCircle(c + Vec2(-r * 0.35f, r * 0.38f), r * 0.22f, r * 0.2f, Color(1, 1, 1, 0.8f));
  }
}

}  // namespace

// ---- Registration -----------------------------------------------------------------

PL_REGISTER_SCENE(game_15, engine::SceneInfo{.index = 15, .name = "Game_15", .display_name = "Ball Table",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_15
