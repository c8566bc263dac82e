// Squishy Ball (scene 58): a ball covered in soft nubs floating before a
// perspective camera, a turn pad and a row of texture buttons below it, and
// the card picture of the home grid.
//
// The resting nubs are bumps of the ball's own mesh; every nub also has a
// swelling sphere of its own, which at its resting scale hides inside its
// bump and grows out of it as the finger comes near.
//
// Sections: layout and shapes, the scene, the card picture, registration.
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
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_58/disease_ball_toy_controller.hpp"
#include "toys/Game_58/nub_culler.hpp"
#include "toys/Game_58/rotate_control.hpp"
#include "toys/Game_58/squishy_ball_looks.hpp"
#include "toys/pop_effect/button_tray.hpp"
#include "toys/pop_effect/shape_writer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_58 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Layout and shapes ----------------------------------------------------------

const Color kBackground = Color::Hex(0xeef3ff);
constexpr int kBallLayer = 10;
constexpr float kRadius = 6.0f;        // the ball, world units
constexpr int kNubs = 260;             // about 1.3 units apart
constexpr float kBump = 0.55f;         // resting nub: radius of its bump on the ball
constexpr float kBumpHeight = kBump * 0.85f;
constexpr float kNubMesh = 4.3f;       // swelling sphere radius at scale 1: 1.5 units at the 0.35 maximum
const Vec3 kBallCenter(0, 0, 0);

// Evenly spread directions (golden-angle spiral).
std::vector<Vec3> NubDirections() {
  std::vector<Vec3> dirs;
  const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < kNubs; ++i) {
    const float y = 1.0f - 2.0f * (i + 0.5f) / kNubs;
    const float r = std::sqrt(1.0f - y * y);
    dirs.emplace_back(r * std::cos(golden * i), y, r * std::sin(golden * i));
  }
  return dirs;
}

// The ball with a rounded bump under every nub.
engine::MeshPtr BallMesh(const std::vector<Vec3>& nubs) {
  engine::content::SphereDesc s;
  s.radius = kRadius;
  s.segments = 192;
  s.rings = 96;
  engine::MeshPtr m = engine::content::Sphere(s);
  m->name = "squishy_ball";
  const float cos_reach = std::cos(kBump / kRadius);
  for (Vec3& p : m->positions) {
    const Vec3 dir = glm::normalize(p);
    float h = 0;
    for (const Vec3& n : nubs) {
      const float c = glm::dot(dir, n);
      if (c < cos_reach) continue;
      const float x = std::acos(std::min(c, 1.0f)) * kRadius / kBump;  // 0 at the nub's centre, 1 at its rim
      h = std::max(h, kBumpHeight * std::sqrt(std::max(0.0f, 1 - x * x)));
    }
    p = dir * (kRadius + h);
  }
  pop_effect::ShapeWriter(*m).Write(*m, m->positions);
  return m;
}

// A nub's swelling sphere, coloured like the spot of the ball it sits on.
engine::MeshPtr NubMesh(Vec2 uv) {
  engine::content::SphereDesc s;
  s.radius = kNubMesh;
  // Only a cap ever shows out of the ball, and most of the time none: a coarser sphere looks the same.
  s.segments = 12;
  s.rings = 8;
  engine::MeshPtr m = engine::content::Sphere(s);
  std::fill(m->uvs.begin(), m->uvs.end(), uv);
  return m;
}

// Texture coordinate of the ball's vertex nearest `dir`.
Vec2 BallUvAt(const engine::MeshData& ball, Vec3 dir) {
  size_t best = 0;
  float best_dot = -2;
  for (size_t i = 0; i < ball.positions.size(); ++i) {
    const float d = glm::dot(ball.positions[i], dir);
    if (d > best_dot) {
      best_dot = d;
      best = i;
    }
  }
  return ball.uvs[best];
}

// ---- The scene ------------------------------------------------------------------

void BuildTurnPad(DiseaseBallToyController* controller) {
  GameObject* canvas_go = engine::CreateUiObject("TurnCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0);
  canvas_go->AddComponent<engine::Canvas>()->SetScaler(scaler);

  GameObject* pad = engine::CreateUiObject("TurnPad", canvas_go->transform());
  pad->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 290}, {380, 92});
  auto* bg = pad->AddComponent<engine::Image>();
  bg->SetColor(Color::Hex(0x8f7cf0, 0.9f));
  bg->SetCornerRadius(46);
  pad->AddComponent<RotateControl>()->controller = controller;

  GameObject* icon = engine::CreateUiObject("TurnIcon", pad->transform());
  icon->GetComponent<engine::RectTransform>()->Place({0, 0.5f}, {56, 0}, {64, 64});
  auto* icon_img = icon->AddComponent<engine::Image>();
  icon_img->SetTexture(TurnIcon(64));
  icon_img->SetRaycastTarget(false);

  GameObject* label = engine::CreateUiObject("TurnLabel", pad->transform());
  label->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {34, 0}, {280, 70});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("Drag here to turn");
  text->SetFontSize(30);
  text->SetColor(Color(1, 1, 1, 1));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xe4e8ff);
  rs.ambient_ground = Color::Hex(0x9a93b8);
  rs.ambient_intensity = 0.75f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 5;
  cam->far_clip = 120;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition({0, -1.6f, -50});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff8f0);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.45f, -0.6f, 0.65f)));

  const std::vector<pop_effect::TrayFace> looks = BallLooks();
  engine::MaterialPtr ball_material = engine::materials::Silicone(Color(1, 1, 1, 1));
  ball_material->name = "SquishyBall";
  ball_material->SetFloat("_Smoothness", 0.6f);
  ball_material->main_texture = looks.front().texture;
  engine::MaterialPtr nub_material = engine::materials::Silicone(Color(1, 1, 1, 1));
  nub_material->name = "SquishyNub";
  nub_material->SetFloat("_Smoothness", 0.7f);
  nub_material->main_texture = looks.front().texture;

  // The root turns; the ball and its nubs are its children.
  GameObject* root = GameObject::Create("SquishyBall");
  root->transform()->SetPosition(kBallCenter);
  root->transform()->SetEulerAngles({-15, 20, 0});
  const std::vector<Vec3> dirs = NubDirections();
  GameObject* body = GameObject::Create("BallBody", root->transform());
  body->SetLayer(kBallLayer);
  const engine::MeshPtr ball_mesh = BallMesh(dirs);
  body->AddComponent<engine::MeshRenderer>(ball_mesh, ball_material);
  body->AddComponent<engine::SphereCollider>()->radius = kRadius + kBump * 0.6f;

  GameObject* toy = GameObject::Create("SquishyBallToy");
  toy->SetActive(false);  // its components wake once their scene values are set
  auto* squish = toy->AddComponent<engine::AudioSource>();
  squish->SetClip(engine::sounds::Request("squish_loop"));
  squish->SetLoop(true);
  auto* controller = toy->AddComponent<DiseaseBallToyController>();
  controller->speedRotate = 3.0f;
  controller->_rangeCheck = 80;
  controller->_layerCheck = engine::LayerMask({kBallLayer});
  controller->mainCamera = cam;
  controller->audioSource = squish;
  controller->fixgetTrans = root->transform();
  controller->materialSquezzyBalls = ball_material;
  controller->materialBalls = nub_material;
  auto* culler = toy->AddComponent<NubCuller>();
  // A sphere centred on its bump's base stays inside the bump up to the bump's height; 0.6 of it leaves room for
  // the facets of both meshes.
  culler->hiddenBelow = 0.6f * kBumpHeight / kNubMesh;
  for (int i = 0; i < kNubs; ++i) {
    GameObject* nub = GameObject::Create("Nub_" + std::to_string(i), root->transform());
    nub->transform()->SetLocalPosition(dirs[i] * kRadius);
    nub->transform()->SetLocalRotation(engine::math::LookRotation(dirs[i]));
    nub->transform()->SetLocalScale(controller->_defaultScale);
    culler->nubs.emplace_back(
        nub->AddComponent<engine::MeshRenderer>(NubMesh(BallUvAt(*ball_mesh, dirs[i])), nub_material));
    controller->_tranBalls.emplace_back(nub->transform());
  }
  toy->SetActive(true);

  BuildTurnPad(controller);
  engine::Ref<DiseaseBallToyController> target(controller);
  const auto buttons = pop_effect::FaceButtons("Texture_", looks, [target](engine::TexturePtr texture) {
    if (DiseaseBallToyController* c = target.get()) c->ChangeMa(std::move(texture));
  });
  pop_effect::AddButtonTray(pop_effect::MakeTrayCanvas("TextureCanvas"), "TextureTray", 150, buttons, 72, 22);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xdfe6ff), Color::Hex(0xf6ecff), y / static_cast<float>(h)); });
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.5f);
  const float R = s * 0.34f;
  const Vec2 press = c + Vec2(R * 0.25f, R * 0.2f);
  p.SoftCircle(c + Vec2(s * 0.02f, -s * 0.035f), R, s * 0.05f, Color(0.3f, 0.25f, 0.55f, 0.25f));
  // Shaded ball in the rainbow look, from pink at the bottom to lilac at the top.
  const std::vector<engine::content::ColorStop> bands = {{0.0f, Color::Hex(0xff8fb8)}, {0.25f, Color::Hex(0xffa77a)},
                                                         {0.45f, Color::Hex(0xffe07a)}, {0.65f, Color::Hex(0x7fe0b0)},
                                                         {0.85f, Color::Hex(0x7fb8ff)}, {1.0f, Color::Hex(0xb59cff)}};
  auto shade = [&](Vec2 q, float radius, Vec2 centre) {
    const Vec2 n = (q - centre) / radius;
    const float t = std::clamp((q.y - (c.y - R)) / (2 * R), 0.0f, 1.0f);
    const Color base = engine::content::SampleGradient(bands, t);
    const float lit = std::clamp(0.8f + 0.22f * (-n.x * 0.6f + n.y * 0.8f), 0.55f, 1.0f);
    return Color(base.r * lit, base.g * lit, base.b * lit, 1);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 q(x + 0.5f, y + 0.5f);
      const float d = glm::length(q - c);
      if (d < R + 1) p.Blend(x, y, shade(q, R, c), std::clamp(R + 0.5f - d, 0.0f, 1.0f));
    }
  // Nubs on a grid over the visible disc, swollen round the press.
  const float step = R * 0.2f;
  for (float yy = c.y - R; yy <= c.y + R; yy += step * 0.87f)
    for (float xx = c.x - R; xx <= c.x + R; xx += step) {
      const float row = std::round((yy - (c.y - R)) / (step * 0.87f));
      const Vec2 at(xx + (static_cast<int>(row) % 2 ? step * 0.5f : 0), yy);
      if (glm::length(at - c) > R * 0.93f) continue;
      const float dist = glm::length(at - press) / (R * 0.45f);
      const float r = step * (0.32f + 0.45f * std::max(0.0f, 1 - dist));
      for (int y = static_cast<int>(at.y - r) - 1; y <= static_cast<int>(at.y + r) + 1; ++y)
        for (int x = static_cast<int>(at.x - r) - 1; x <= static_cast<int>(at.x + r) + 1; ++x) {
          const Vec2 q(x + 0.5f, y + 0.5f);
          const float e = glm::length(q - at);
          if (e > r + 1) continue;
          Color col = shade(q, r, at);
          const float hl = glm::length(q - (at + Vec2(-r * 0.35f, r * 0.4f))) / (r * 0.35f);
          if (hl < 1) col = Color::Lerp(col, Color(1, 1, 1, 1), 0.5f * (1 - hl));
          p.Blend(x, y, col, std::clamp(r + 0.5f - e, 0.0f, 1.0f));
        }
    }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_58, engine::SceneInfo{.index = 58, .name = "Game_58", .display_name = "Squishy Ball",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_58
