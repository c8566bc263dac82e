// Corn Cob (scene 180, "Game_18_Corn"; it shares its namespace with the flat
// colour sort, so it takes a scene number and name of its own): an ear of
// corn slides up into view, its husk leaf peels away, and rubbing a finger
// over it pops the golden kernels off with a puff of crumbs. Also the card
// picture of the home grid.
//
// Sections: palette and shapes, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_18/corn.hpp"
#include "toys/Game_18/corn_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_18 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kBackground = Color::Hex(0xfdf1dc);
const Color kKernels[] = {Color::Hex(0xffcf3f), Color::Hex(0xffc12e), Color::Hex(0xffd95e), Color::Hex(0xf7b92b)};
constexpr int kKernelLayer = 11;
constexpr int kAround = 12, kRows = 20;
constexpr float kRadius = 0.78f, kLength = 6.6f;

// Radius of the cob at height y: full in the middle, rounding off at both ends.
float CobRadius(float y) {
  const float u = std::min(1.0f, std::abs(y) / (kLength * 0.5f));
  return kRadius * std::sqrt(std::max(0.0f, 1.0f - std::pow(u, 5.0f))) * (y > 0 ? 1.0f - 0.12f * u : 1.0f);
}

engine::MeshPtr Ellipsoid(Vec3 size) {
  engine::content::SphereDesc d;
  d.radius = 0.5f;
  d.segments = 24;
  d.rings = 14;
  return engine::content::Transformed(*engine::content::Sphere(d), engine::content::MakeTransform(Vec3(0), Vec3(0), size));
}

void AddCrumbs(GameObject* kernel) {
  GameObject* go = GameObject::Create("Crumbs", kernel->transform());
  go->transform()->SetLocalPosition({0, 0, 0.1f});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->duration = 0.1f;
  ps->bursts = {{0, 7}};
  ps->lifetime_min = 0.35f, ps->lifetime_max = 0.6f;
  ps->start_speed_min = 1.0f, ps->start_speed_max = 2.4f;
  ps->start_size_min = 0.1f, ps->start_size_max = 0.2f;
  ps->start_color_a = Color::Hex(0xffc233);
  ps->start_color_b = Color::Hex(0xffe07a);
  ps->end_color = Color(1, 1, 1, 0);
  ps->gravity_modifier = 1.2f;
  ps->drag = 1.0f;
  ps->max_particles = 10;
  ps->shape = engine::ParticleShape::Cone;
  ps->shape_angle = 55;
  ps->shape_radius = 0.05f;
  ps->blend = engine::ParticleBlend::Alpha;
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xfff6e6);
  rs.ambient_ground = Color::Hex(0xc9a46a);
  rs.ambient_intensity = 0.9f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition({0, -0.3f, -20});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.1f;
  light->color = Color::Hex(0xfff3e0);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.4f, -0.5f, 0.77f)));

  // A plate under the cob.
  GameObject* plate = GameObject::Create("Plate");
  plate->AddComponent<engine::MeshRenderer>(Ellipsoid({5.6f, 9.0f, 0.3f}), engine::materials::Plastic(Color::Hex(0xd9eeea)));
  plate->transform()->SetPosition({0, -0.3f, 1.4f});

  GameObject* cob = GameObject::Create("CornCob");
  cob->SetActive(false);
  cob->transform()->SetEulerAngles({0, 0, -8});
  auto* source = cob->AddComponent<engine::AudioSource>();
  source->SetClip(engine::sounds::Request("corn_kernel_pop"));
  auto* controller = cob->AddComponent<CornController>();
  controller->_layerCheck = engine::LayerMask({kKernelLayer});
  controller->_rangeCheck = 40;
  controller->_starPos = {0, -13, 0};
  controller->_defaultPos = {0, -0.3f, 0};
  controller->_halfBox = {0.28f, 0.24f, 1.8f};  // deep enough to reach the kernels on the far side too
  controller->_audioSource = source;
  controller->_mainCamera = cam;

  // The pale core the kernels sit on; the finger ray lands on it where kernels are gone.
  engine::content::CapsuleDesc core;
  core.radius = kRadius - 0.12f;
  core.height = kLength;
  GameObject* core_go = GameObject::Create("Core", cob->transform());
  core_go->AddComponent<engine::MeshRenderer>(engine::content::Capsule(core),
                                              engine::materials::Silicone(Color::Hex(0xe2c07a)));
  auto* core_col = core_go->AddComponent<engine::CapsuleCollider>();
  core_col->radius = core.radius;
  core_col->height = core.height;

  engine::content::RoundedBoxDesc kd;
  kd.size = {0.42f, 0.35f, 0.26f};
  kd.radius = 0.09f;
  kd.segments = 2;  // a kernel is a few dozen pixels wide: four steps round each edge look as smooth as eight
  const engine::MeshPtr kernel_mesh = engine::content::RoundedBox(kd);
  std::vector<engine::MaterialPtr> mats;
  for (const Color& c : kKernels) mats.push_back(engine::materials::Silicone(c));
  for (int r = 0; r < kRows; ++r) {
    const float y = -kLength * 0.5f + kLength * (r + 0.5f) / kRows;
    const float radius = CobRadius(y);
    for (int a = 0; a < kAround; ++a) {
      const float angle = 6.2831853f * (a + 0.5f * (r % 2)) / kAround;
      const Vec3 normal(std::sin(angle), 0, -std::cos(angle));  // a = 0 faces the camera
      GameObject* k = GameObject::Create("Kernel_" + std::to_string(r) + "_" + std::to_string(a), cob->transform());
      k->SetLayer(kKernelLayer);
      k->transform()->SetLocalPosition(normal * (radius - 0.02f) + Vec3(0, y, 0));
      k->transform()->SetLocalRotation(engine::math::LookRotation(normal));
      const float shrink = std::clamp(radius / kRadius, 0.55f, 1.0f);
      k->transform()->SetLocalScale(Vec3(shrink, shrink, 1));
      // The cob never turns: kernels within 30 degrees of straight behind it (away from its pointed ends) stay
      // hidden behind the core, bare or not, so they are not drawn. They still pop under a finger.
      const bool hidden = std::abs(angle - 3.14159265f) <= 0.5236f && r > 0 && r < kRows - 1;
      if (!hidden) k->AddComponent<engine::MeshRenderer>(kernel_mesh, mats[(r * 7 + a * 3) % mats.size()]);
      k->AddComponent<engine::BoxCollider>()->size = kd.size;
      AddCrumbs(k);
      controller->_corns.push_back(k->AddComponent<Corn>());
    }
  }

  // The husk leaf wrapped over the front of the cob.
  GameObject* leaf = GameObject::Create("HuskLeaf", cob->transform());
  leaf->AddComponent<engine::MeshRenderer>(Ellipsoid({2.0f, kLength + 0.8f, 0.35f}),
                                           engine::materials::Silicone(Color::Hex(0x8cc46a)));
  leaf->transform()->SetLocalPosition({0, 0.2f, -kRadius - 0.05f});
  controller->_trans_Leaf = leaf->transform();
  cob->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(size_t(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xfbe3b8), Color::Hex(0xfff5e2), y / float(h)); });
  const float s = float(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.5f);
  p.RoundRect(c + Vec2(s * 0.02f, -s * 0.03f), {s * 0.16f, s * 0.38f}, s * 0.15f, Color(0.4f, 0.25f, 0.05f, 0.2f), -12);
  p.RoundRect(c, {s * 0.15f, s * 0.37f}, s * 0.14f, Color::Hex(0xf3e3b5), -12);
  const float a = -12 * 3.14159265f / 180;
  const Vec2 along(-std::sin(a), std::cos(a)), across(std::cos(a), std::sin(a));
  for (int r = 0; r < 12; ++r)
    for (int k = -2; k <= 2; ++k) {
      const float v = (r - 5.5f) / 5.5f;
      if (r >= 3 && r <= 5 && k >= -1) continue;  // an eaten patch
      const float width = std::sqrt(std::max(0.0f, 1.0f - std::pow(std::abs(v), 4.0f)));
      const Vec2 q = c + along * (v * s * 0.32f) + across * (k * s * 0.052f * width + (r % 2) * s * 0.01f);
      p.RoundRect(q, Vec2(s * 0.024f * width + s * 0.004f, s * 0.022f), s * 0.012f, kKernels[(r + k + 4) % 4], -12);
      p.Circle(q + Vec2(-s * 0.008f, s * 0.008f), s * 0.006f, Color(1, 1, 1, 0.5f));
    }
  // The husk peeling away and a few crumbs.
  p.RoundRect(c + Vec2(s * 0.25f, -s * 0.2f), {s * 0.06f, s * 0.28f}, s * 0.06f, Color::Hex(0x8cc46a), 25);
  for (int i = 0; i < 6; ++i)
    p.Circle(c + Vec2(-s * 0.22f + i * s * 0.03f, s * 0.05f + (i % 3) * s * 0.03f), s * 0.012f, Color::Hex(0xffe27a));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_18_corn, engine::SceneInfo{.index = 180, .name = "Game_18_Corn", .display_name = "Corn Cob",
                                                  .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_18
