// Spinner (scene 12): a three-armed fidget spinner with steel weights and a
// centre cap, seen from the front through an orthographic camera, and the
// card picture of the home grid.
//
// The camera maps one world unit to one screen pixel of the screen size at
// load, with the world origin at the bottom-left pixel. The controller
// measures a drag's angle about the point where the camera draws the
// spinner's centre, so circling it with a finger turns it the same way
// wherever it is carried and whatever the window's size becomes (F11).
//
// Sections: shape, the scene, the card picture, registration.
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "toys/Game_12/spinner_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_12 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;

constexpr float kPi = 3.14159265358979f;
constexpr int kGrabLayer = 9;

// ---- Shape (pixels: the scene's world units) ---------------------------------------

constexpr float kArmReach = 190;     // centre to the centre of a weight
constexpr float kLobeRadius = 104;   // outer radius of the body round a weight
constexpr float kHubRadius = 112;
constexpr float kArmHalfWidth = 58;
constexpr float kBlend = 46;         // fillet between hub, arms and lobes
constexpr float kDepth = 56;         // body thickness
constexpr float kWeightRadius = 60;

const Color kBody = Color::Hex(0x8a5cff);
const Color kCap = Color::Hex(0xffd84a);
const Color kWeightCaps[] = {Color::Hex(0xff5d8f), Color::Hex(0x35d0c8), Color::Hex(0xffb632)};
const Color kBackground = Color::Hex(0xe4f4ef);

Vec2 LobeCenter(int i) {
  float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 3;
  return Vec2(std::cos(a), std::sin(a)) * kArmReach;
}

float SmoothMin(float a, float b, float k) {
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Signed distance to the body's outline (negative inside), scaled by `s`.
float BodyDistance(Vec2 p, float s = 1) {
  p /= s;
  float d = glm::length(p) - kHubRadius;
  for (int i = 0; i < 3; ++i) {
    Vec2 c = LobeCenter(i);
    d = SmoothMin(d, SegmentDistance(p, Vec2(0), c) - kArmHalfWidth, kBlend);
    d = SmoothMin(d, glm::length(p - c) - kLobeRadius, kBlend * 0.6f);
  }
  return d * s;
}

// Counter-clockwise outline of the body: along each ray from the centre, the last point inside.
content::Outline BodyOutline(int samples) {
  content::Outline out;
  for (int i = 0; i < samples; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(samples);
    Vec2 dir(std::cos(a), std::sin(a));
    float lo = 0, hi = kArmReach + kLobeRadius + kBlend;
    for (float r = 0; r <= hi; r += 2)
      if (BodyDistance(dir * r) <= 0) lo = r;
    hi = lo + 2;
    for (int k = 0; k < 24; ++k) {
      float mid = 0.5f * (lo + hi);
      (BodyDistance(dir * mid) <= 0 ? lo : hi) = mid;
    }
    out.push_back(dir * lo);
  }
  return out;
}

// A cylinder along z (the mesh library builds them along y).
engine::MeshPtr DiscZ(float radius, float height, float bevel, int segments = 64) {
  content::CylinderDesc c;
  c.radius = radius;
  c.height = height;
  c.bevel = bevel;
  c.segments = segments;
  return content::Transformed(*content::Cylinder(c), content::MakeTransform(Vec3(0), Vec3(90, 0, 0)));
}

// The rings are at most 70 pixels across with tubes under 10 pixels thick: 48 steps round and 16 round the tube
// look as smooth as more.
engine::MeshPtr RingZ(float radius, float tube) {
  content::TorusDesc t;
  t.radius = radius;
  t.tube_radius = tube;
  t.segments = 48;
  t.sides = 16;
  return content::Transformed(*content::Torus(t), content::MakeTransform(Vec3(0), Vec3(90, 0, 0)));
}

GameObject* Piece(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh, engine::MaterialPtr mat,
                 Vec3 at = Vec3(0)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

// ---- The scene -------------------------------------------------------------------

void BuildScene() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());

  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xd6e6f2);
  rs.ambient_ground = Color::Hex(0x8f9aa6);
  rs.ambient_intensity = 0.9f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographic_size = h * 0.5f;
  // Far away, so that the shading's view direction is the same all over the screen.
  cam->near_clip = 100;
  cam->far_clip = 10000;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition({w * 0.5f, h * 0.5f, -5000});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.32f, -0.6f, 0.73f)));

  GameObject* root = GameObject::Create("Spinner");
  root->transform()->SetPosition({w * 0.5f, h * 0.47f, 0});
  auto* controller = root->AddComponent<SpinnerController>();
  controller->_rangeCheck = 6000;
  controller->_layerCheck = engine::LayerMask({kGrabLayer});
  controller->_cameraMain = cam;

  // The turning body: arms with a weight in each lobe and the bearing's outer ring.
  GameObject* body = GameObject::Create("SpinnerBody", root->transform());
  controller->m_tran_Spinner = body->transform();
  content::ExtrudeDesc ex;
  ex.outline = BodyOutline(240);
  ex.depth = kDepth;
  ex.edge = engine::content::EdgeStyle::kRound;
  ex.edge_size = 18;
  ex.edge_segments = 6;
  engine::MeshPtr body_mesh = content::Extrude(ex);
  body->AddComponent<engine::MeshRenderer>(body_mesh, engine::materials::Plastic(kBody));

  // The arms' grip: the disc they sweep, so a finger laid anywhere on a turning spinner stops it.
  // A sphere standing behind the screen plane gives that disc; it does not turn with the body, so
  // the physics shape is never rebuilt while the spinner spins.
  GameObject* grip = GameObject::Create("SpinnerGrip", root->transform());
  grip->SetLayer(kGrabLayer);
  auto* arms = grip->AddComponent<engine::SphereCollider>();
  arms->radius = kArmReach + kLobeRadius;
  arms->center = Vec3(0, 0, arms->radius);

  auto steel = engine::materials::Metal(Color::Hex(0xd8dde4));
  auto dark_steel = engine::materials::Metal(Color::Hex(0x9aa3ae));
  engine::MeshPtr weight = DiscZ(kWeightRadius, kDepth + 6, 7);
  engine::MeshPtr weight_ring = RingZ(kWeightRadius - 16, 5);
  // Each weight has a cap of its own colour, so the arms can be told apart while the body turns
  // (a turn of nearly 120 degrees a frame would otherwise look like a slow turn backwards).
  engine::MeshPtr weight_core = DiscZ(30, kDepth + 10, 7, 48);
  for (int i = 0; i < 3; ++i) {
    Vec3 at(LobeCenter(i), 0);
    const std::string n = std::to_string(i);
    Piece("Weight_" + n, body->transform(), weight, steel, at);
    Piece("WeightRing_" + n, body->transform(), weight_ring, dark_steel, at + Vec3(0, 0, -(kDepth + 6) * 0.5f));
    Piece("WeightCore_" + n, body->transform(), weight_core, engine::materials::Plastic(kWeightCaps[i]), at);
  }
  Piece("BearingRing", body->transform(), RingZ(70, 9), steel, Vec3(0, 0, -kDepth * 0.5f));
  Piece("Bearing", body->transform(), DiscZ(66, kDepth + 4, 6), dark_steel);

  // The centre cap stays still while the body turns; holding it carries the spinner.
  GameObject* cap = GameObject::Create("SpinnerCap", root->transform());
  cap->SetLayer(kGrabLayer);
  cap->SetTag("Spin");
  engine::MeshPtr cap_mesh = DiscZ(54, kDepth + 30, 14);
  cap->AddComponent<engine::MeshRenderer>(cap_mesh, engine::materials::Plastic(kCap));
  // In front of the grip everywhere inside the cap's outline.
  auto* cap_col = cap->AddComponent<engine::SphereCollider>();
  cap_col->radius = 54;
  cap_col->center = Vec3(0, 0, -(kDepth + 30) * 0.5f);
  Piece("CapGroove", cap->transform(), RingZ(34, 4), engine::materials::Plastic(Color::Hex(0xf2b824)),
       Vec3(0, 0, -(kDepth + 30) * 0.5f));
}

// ---- The card picture --------------------------------------------------------------

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float size = static_cast<float>(std::min(w, h));
  const float s = size / 680.0f;  // body outline is about 600 units across
  const Vec2 center(w * 0.5f, h * 0.5f);
  const float turn = 0.35f;  // a little turned, so it reads as moving
  const float ct = std::cos(turn), st = std::sin(turn);
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Vec2 p = Vec2(x + 0.5f, y + 0.5f) - center;
      Color c = Color::Lerp(Color::Hex(0xd5f1ea), Color::Hex(0xdbe7ff), (y + 0.5f) / static_cast<float>(h));
      // Speed arcs behind the body.
      float r = glm::length(p);
      float ang = std::atan2(p.y, p.x);
      for (int i = 0; i < 3; ++i) {
        float a0 = turn + kPi / 2 + 2 * kPi * i / 3 + 0.5f;
        float da = std::remainder(ang - a0, 2 * kPi);
        if (da > 0 && da < 0.9f) {
          float band = std::abs(r - 300 * s) - 6 * s;
          blend(c, Color(1, 1, 1, 1), 0.7f * Coverage(band) * (1 - da / 0.9f));
        }
      }
      Vec2 q(ct * p.x + st * p.y, -st * p.x + ct * p.y);  // into the body's turned frame
      float shadow = BodyDistance(q - Vec2(10, -14) * s, s);
      blend(c, Color::Hex(0x4a3a7a), 0.22f * std::clamp(1 - (shadow + 6 * s) / (26 * s), 0.0f, 1.0f));
      float d = BodyDistance(q, s);
      if (d < 1) {
        Color body = kBody;
        float rim = std::clamp(-d / (26 * s), 0.0f, 1.0f);
        body = Color::Lerp(Color::Lerp(kBody, Color::Hex(0x5a34c8), 0.45f), kBody, rim);
        float hl = std::clamp(1 - std::abs(d + 14 * s) / (5 * s), 0.0f, 1.0f) * std::clamp((q.y - q.x) / (260 * s), 0.0f, 1.0f);
        blend(body, Color(1, 1, 1, 1), 0.5f * hl);
        for (int i = 0; i < 3; ++i) {
          float wd = glm::length(q - LobeCenter(i) * s);
          blend(body, Color::Hex(0xd8dde4), Coverage(wd - kWeightRadius * s));
          blend(body, Color::Hex(0x9aa3ae), Coverage(std::abs(wd - 42 * s) - 4 * s));
          blend(body, kWeightCaps[i], Coverage(wd - 30 * s));
          blend(body, Color(1, 1, 1, 1), 0.6f * Coverage(glm::length(q - LobeCenter(i) * s - Vec2(-22, 24) * s) - 10 * s));
        }
        float cd = glm::length(q);
        blend(body, Color::Hex(0x9aa3ae), Coverage(cd - 70 * s));
        blend(body, kCap, Coverage(cd - 54 * s));
        blend(body, Color::Hex(0xf2b824), Coverage(std::abs(cd - 34 * s) - 4 * s));
        blend(body, Color(1, 1, 1, 1), 0.55f * Coverage(glm::length(p - Vec2(-18, 20) * s) - 12 * s));
        blend(c, body, Coverage(d));
      }
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration --------------------------------------------------------------------

PL_REGISTER_SCENE(game_12, engine::SceneInfo{.index = 12, .name = "Game_12", .display_name = "Spinner",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_12
