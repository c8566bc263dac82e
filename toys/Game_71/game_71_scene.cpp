// Pea Pop (scene 71): a row of open green pea pods on a linen cloth, three
// peas in each; holding a finger on a pod squeezes it until its middle pea
// pops out, and the pod springs back with a new pea. The card picture.
//
// Sections: palette and layout, pea looks, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_71/bean_pea_script.hpp"
#include "toys/Game_71/pea_pod_mesh.hpp"
#include "toys/Game_71/pea_script.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_71 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;

// ---- Palette and layout ---------------------------------------------------------

const Color kBackground = Color::Hex(0xf6f0e2);
const Color kPea = Color::Hex(0x7fcf4f);
constexpr int kPodLayer = 8;
constexpr int kPods = 4;
constexpr float kPodGap = 2.2f;
constexpr float kPeaRadius = 0.38f;
const Vec3 kPeaRest(0, -0.1f, 0), kPeaOut(0, 1.3f, 0);

// ---- Pea looks ------------------------------------------------------------------

// A pea's skin on the sphere's uv map (u around from +x towards... v pole to pole): a base colour
// with a soft sheen and, on the side that faces the camera, an optional little face.
enum class Face { kNone, kSmile, kWink, kSleepy };

engine::TexturePtr PeaTexture(const std::string& name, Color base, Face face, Color cheeks) {
  constexpr int kW = 128, kH = 64;
  auto t = std::make_shared<engine::TextureData>();
  t->name = name;
  t->width = kW;
  t->height = kH;
  t->rgba.assign(static_cast<size_t>(kW) * kH * 4, 255);
  std::vector<unsigned char> rgba(t->rgba.begin(), t->rgba.end());
  content::PixelPainter p(kW, kH, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Lerp(base, Color::Hex(0x2f6a1e), 0.25f), base, y / float(kH)); });
  // Faint speckles of a real pea skin.
  for (int k = 0; k < 40; ++k)
    p.SoftCircle({float((k * 37) % kW), float(8 + (k * 23) % (kH - 16))}, 1.2f, 1.5f, Color::Lerp(base, Color(1, 1, 1, 1), 0.25f));
  if (face != Face::kNone) {
    // The face sits at u = 0.75, the side a sphere shows to a camera looking along +z.
    const Vec2 c(kW * 0.75f, kH * 0.5f);
    const Color ink = Color::Hex(0x24351c);
    if (face == Face::kSleepy) {
      p.Line(c + Vec2(-9, 5), c + Vec2(-4, 5), 1.6f, ink);
      p.Line(c + Vec2(4, 5), c + Vec2(9, 5), 1.6f, ink);
    } else {
      p.Circle(c + Vec2(-6.5f, 5), 2.2f, ink);
      if (face == Face::kWink) p.Line(c + Vec2(4, 5), c + Vec2(9, 5), 1.6f, ink);
      else p.Circle(c + Vec2(6.5f, 5), 2.2f, ink);
    }
    for (int k = 0; k < 9; ++k) {
      const float a0 = 3.6f + k * 0.25f, a1 = a0 + 0.25f;
      p.Line(c + Vec2(std::cos(a0) * 5.5f, 1 + std::sin(a0) * 4.0f), c + Vec2(std::cos(a1) * 5.5f, 1 + std::sin(a1) * 4.0f), 1.4f, ink);
    }
    p.SoftCircle(c + Vec2(-11, -1), 2.5f, 2.0f, cheeks);
    p.SoftCircle(c + Vec2(11, -1), 2.5f, 2.0f, cheeks);
  }
  t->rgba.assign(rgba.begin(), rgba.end());
  return t;
}

std::vector<engine::TexturePtr> PeaLooks() {
  const Color blush = Color(1.0f, 0.55f, 0.6f, 0.7f);
  return {PeaTexture("pea_plain", kPea, Face::kNone, blush),
          PeaTexture("pea_smile", kPea, Face::kSmile, blush),
          PeaTexture("pea_wink", Color::Hex(0x9bd85a), Face::kWink, blush),
          PeaTexture("pea_sleepy", Color::Hex(0x6cc048), Face::kSleepy, blush),
          PeaTexture("pea_golden", Color::Hex(0xf2d25a), Face::kSmile, Color(1.0f, 0.5f, 0.35f, 0.7f))};
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kBackground;
  stage.ambient_sky = Color::Hex(0xf2ecdc);
  stage.ambient_ground = Color::Hex(0xa0a080);
  stage.ambient_intensity = 0.95f;
  stage.camera_position = Vec3(0, 5.2f, -16.5f);
  stage.look_at = Vec3(0, 0.2f, 0);
  stage.sun_direction = Vec3(-0.3f, -0.8f, 0.5f);
  stage.sun_color = Color::Hex(0xfff4e0);
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // The cloth the pods lie on: a soft checked linen square tilted towards the camera.
  content::ChecksDesc checks;
  checks.a = Color::Hex(0xfbf6ea);
  checks.b = Color::Hex(0xeadfca);
  checks.cells_x = checks.cells_y = 10;
  GameObject* cloth = GameObject::Create("Cloth");
  cloth->AddComponent<engine::MeshRenderer>(content::Plane({{13, 13}, 1, 1, content::Axis::kNegZ}),
                                            toy_kit::SolidUnlit(content::ChecksTexture(checks)));
  cloth->transform()->SetPosition({0, 0.2f, 1.2f});

  GameObject* root = GameObject::Create("PeaPods");
  root->SetActive(false);  // every component wakes once the scene values are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<BeanPeaScript>();
  controller->_audioSource = source;
  for (int v = 1; v <= 3; ++v) controller->_clipClick.push_back(engine::sounds::Request("pea_pop_" + std::to_string(v)));
  controller->_mainCamera = cam;
  controller->rangeCheck = 60;
  controller->layerCheck = engine::LayerMask({kPodLayer});
  controller->speedChange = 1.0f;

  const PodDesc desc;
  const engine::MeshPtr pod_mesh = MakePod(desc, false);
  const engine::MeshPtr squeezed = MakePod(desc, true);
  content::SphereDesc pea_desc;
  pea_desc.radius = kPeaRadius;
  pea_desc.segments = 24;
  pea_desc.rings = 12;
  const engine::MeshPtr pea_mesh = content::Sphere(pea_desc);
  const std::vector<engine::TexturePtr> looks = PeaLooks();
  auto pod_mat = engine::materials::Silicone(Color(1, 1, 1, 1));
  pod_mat->SetFloat("_Smoothness", 0.55f);
  pod_mat->cull = engine::CullMode::Back;
  auto side_pea = engine::materials::Plastic(Color(1, 1, 1, 1));
  side_pea->main_texture = looks[0];

  for (int i = 0; i < kPods; ++i) {
    GameObject* pod = GameObject::Create("Pod_" + std::to_string(i), root->transform());
    pod->SetLayer(kPodLayer);
    const float y = (kPods - 1) * 0.5f * kPodGap - i * kPodGap;
    pod->transform()->SetLocalPosition({(i % 2 ? 0.25f : -0.25f), y + 0.1f, 0});
    // Opening tipped towards the camera, so the peas inside show.
    pod->transform()->SetLocalEulerAngles({-38, 0, (i % 2 ? -5.0f : 5.0f)});
    pod->AddComponent<engine::MeshRenderer>(pod_mesh, pod_mat);
    auto* box = pod->AddComponent<engine::BoxCollider>();
    box->size = Vec3(desc.length * 0.92f, desc.radius * 2.6f, desc.radius * 2.2f);
    box->center = Vec3(0, 0.2f, 0);

    // Stem at the left tip.
    GameObject* stem = GameObject::Create("Stem", pod->transform());
    stem->AddComponent<engine::MeshRenderer>(content::Capsule({0.07f, 0.55f, 12, 4}),
                                             engine::materials::Silicone(Color::Hex(0x5c8c34)));
    stem->transform()->SetLocalPosition({-desc.length * 0.5f - 0.12f, 0.12f, 0});
    stem->transform()->SetLocalEulerAngles({0, 0, 60});

    auto pea_mat = engine::materials::Plastic(Color(1, 1, 1, 1));
    pea_mat->main_texture = looks[(i + 1) % looks.size()];
    GameObject* pea = nullptr;
    for (int k = -1; k <= 1; ++k) {
      GameObject* p = GameObject::Create(k == 0 ? "Pea" : "SidePea", pod->transform());
      p->AddComponent<engine::MeshRenderer>(pea_mesh, k == 0 ? pea_mat : side_pea);
      p->transform()->SetLocalPosition(kPeaRest + Vec3(k * 1.05f, 0, 0));
      p->transform()->SetLocalEulerAngles({30, 0, 0});  // the face looks up at the camera
      if (k != 0) p->transform()->SetLocalScale(Vec3(0.92f));
      if (k == 0) pea = p;
    }
    auto* script = pod->AddComponent<PeaScript>();
    script->_targetMesh = squeezed;
    script->_currentPea = pea->transform();
    script->_defaultPos = kPeaRest;
    script->_targetPos = kPeaOut;
    script->maTarget = pea_mat;
    script->textureChange = looks;
  }
  root->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

// Two open pods on cream linen, peas inside, one pea popping out with a burst.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xeee4cc), Color::Hex(0xfbf6ea), y / float(h)); });
  auto pod = [&](Vec2 c, float len, float thick, float angle) {
    const float a = angle * 3.14159f / 180.0f;
    const Vec2 ax(std::cos(a), std::sin(a)), ay(-ax.y, ax.x);
    auto sd = [&](Vec2 q, float grow) {
      Vec2 l((q - c).x * ax.x + (q - c).y * ax.y, (q - c).x * ay.x + (q - c).y * ay.y);
      const float u = std::clamp(l.x / len + 0.5f, 0.0f, 1.0f);
      const float half = thick * std::pow(std::sin(3.14159f * u), 0.65f) + grow;
      return std::max(std::abs(l.x) - len * 0.5f, std::abs(l.y + thick * 0.2f) - half);
    };
    p.Shape(c.x - len, c.y - len, c.x + len, c.y + len, Color(0.3f, 0.25f, 0.1f, 0.18f),
            [&](Vec2 q) { return sd(q - Vec2(s * 0.01f, -s * 0.025f), 0); });
    p.Shape(c.x - len, c.y - len, c.x + len, c.y + len, Color::Hex(0x5fb341), [&](Vec2 q) { return sd(q, 0); });
    p.Shape(c.x - len, c.y - len, c.x + len, c.y + len, Color::Hex(0xc9ec9a), [&](Vec2 q) { return sd(q + ay * (thick * 0.35f), -thick * 0.45f); });
    for (int k = -1; k <= 1; ++k) {
      const Vec2 pc = c + ax * (k * len * 0.24f) + ay * (thick * 0.05f);
      p.Circle(pc, thick * 0.5f, Color::Hex(0x6fbf45));
      p.SoftCircle(pc + Vec2(-thick * 0.15f, thick * 0.18f), thick * 0.12f, thick * 0.1f, Color(1, 1, 1, 0.6f));
    }
    p.Line(c - ax * (len * 0.5f), c - ax * (len * 0.58f) + ay * (thick * 0.6f), s * 0.018f, Color::Hex(0x4f7a2c));
  };
  pod({w * 0.5f, h * 0.28f}, s * 0.7f, s * 0.11f, 6);
  pod({w * 0.48f, h * 0.55f}, s * 0.66f, s * 0.1f, -4);
  // The popping pea above the upper pod, with a little burst.
  const Vec2 pop(w * 0.5f, h * 0.8f);
  for (int k = 0; k < 8; ++k) {
    const float a = k * 0.785f + 0.3f;
    p.Line(pop + Vec2(std::cos(a), std::sin(a)) * (s * 0.12f), pop + Vec2(std::cos(a), std::sin(a)) * (s * 0.17f), s * 0.016f,
           Color::Hex(0xffc34d));
  }
  p.Circle(pop, s * 0.085f, Color::Hex(0x86d451));
  p.SoftCircle(pop + Vec2(-s * 0.03f, s * 0.03f), s * 0.02f, s * 0.015f, Color(1, 1, 1, 0.7f));
  p.Circle(pop + Vec2(-s * 0.025f, s * 0.005f), s * 0.008f, Color::Hex(0x24351c));
  p.Circle(pop + Vec2(s * 0.025f, s * 0.005f), s * 0.008f, Color::Hex(0x24351c));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_71, engine::SceneInfo{.index = 71, .name = "Game_71", .display_name = "Pea Pop",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_71
