// Slime (scene 20): a glossy blob of slime resting on a pastel tray, seen
// from above and in front, with a row of texture buttons below it, and the
// card picture of the home grid.
//
// Sections: palette and shapes, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/swatch_tray.hpp"
#include "toys/Game_20/mesh_deform_input.hpp"
#include "toys/Game_20/slime_looks.hpp"
#include "toys/mesh_deformer/deformer_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_20 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Palette and shapes -----------------------------------------------------------

const Color kBackground = Color::Hex(0xfbeff4);
const Color kTray = Color::Hex(0xc8b4f0);
const Color kTrayRim = Color::Hex(0xb49ce8);
constexpr float kTrayRadius = 2.05f;

constexpr float kBlobRadius = 1.45f;  // world units (the object's uniform scale; the mesh has radius 1)
constexpr float kTop = 0.42f;         // dome height over the widest ring, local units
constexpr float kBottom = 0.10f;      // depth of the soft underside, local units

// A sphere squashed into a puddle-like blob: a low dome on a nearly flat
// underside, with a gentle wobble in its outline so it does not look turned.
// Texture coordinates are projected from above, so the look lies flat on top.
engine::MeshPtr BlobMesh(int segments, int rings) {
  engine::content::SphereDesc s;
  s.radius = 1.0f;
  s.segments = segments;
  s.rings = rings;
  engine::MeshPtr m = engine::content::Sphere(s);
  m->name = "slime_blob";
  for (size_t i = 0; i < m->positions.size(); ++i) {
    Vec3& p = m->positions[i];
    const float angle = std::atan2(p.z, p.x);
    const float wobble = 1.0f + 0.035f * std::sin(3 * angle + 0.4f) + 0.02f * std::sin(5 * angle + 1.3f);
    p.x *= wobble;
    p.z *= wobble;
    p.y *= p.y > 0 ? kTop : kBottom;
    m->uvs[i] = Vec2(p.x, p.z);  // two tiles across
  }
  m->RecalculateNormals();
  return m;
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xf4e6f0);
  rs.ambient_ground = Color::Hex(0xa897b0);
  rs.ambient_intensity = 0.7f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kBackground;
  const Vec3 eye(0, 9.4f, -8.6f), look(0, -0.55f, 0.15f);
  cam_go->transform()->SetPosition(eye);
  cam_go->transform()->SetRotation(engine::math::LookRotation(look - eye));

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff7f0);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.5f, -0.7f, 0.5f)));

  // The tray: a shallow round dish with a raised rim, the slime in its middle.
  GameObject* tray = GameObject::Create("SlimeTray");
  engine::content::CylinderDesc dish;
  dish.radius = kTrayRadius;
  dish.height = 0.2f;
  dish.segments = 96;
  dish.bevel = 0.06f;
  tray->AddComponent<engine::MeshRenderer>(engine::content::Cylinder(dish), engine::materials::Plastic(kTray));
  tray->transform()->SetPosition({0, -0.1f, 0});
  auto* tray_col = tray->AddComponent<engine::BoxCollider>();
  tray_col->size = Vec3(kTrayRadius * 1.4f, dish.height, kTrayRadius * 1.4f);
  engine::content::TorusDesc rim;
  rim.radius = kTrayRadius - 0.06f;
  rim.tube_radius = 0.09f;
  rim.segments = 96;
  GameObject* rim_go = GameObject::Create("SlimeTrayRim", tray->transform());
  rim_go->AddComponent<engine::MeshRenderer>(engine::content::Torus(rim), engine::materials::Plastic(kTrayRim));
  rim_go->transform()->SetLocalPosition({0, 0.1f, 0});

  const std::vector<SlimeLook>& looks = SlimeLooks();
  engine::MaterialPtr slime_material = engine::materials::Plastic(Color(1, 1, 1, 1));
  slime_material->name = "Slime";
  slime_material->SetFloat("_Smoothness", 0.9f);
  slime_material->SetFloat("_Wrap", 0.35f);
  slime_material->SetColor("_RimColor", Color(1, 1, 1, 0.35f));
  slime_material->SetFloat("_RimPower", 2.5f);
  slime_material->main_texture = looks.front().texture;

  // The slime: a dense mesh for a smooth dent, a coarse hull of the rest shape for the touch rays.
  GameObject* slime = GameObject::Create("Slime");
  slime->SetActive(false);  // its components wake once their scene values are set
  slime->transform()->SetPosition({0, kBottom * kBlobRadius, 0});
  slime->transform()->SetLocalScale(Vec3(kBlobRadius));
  slime->AddComponent<engine::MeshRenderer>(BlobMesh(96, 48), slime_material);
  auto* hull = slime->AddComponent<engine::MeshCollider>();
  hull->mesh = BlobMesh(32, 16);
  hull->convex = true;
  slime->AddComponent<DeformerMesh>();
  slime->SetActive(true);

  GameObject* input_go = GameObject::Create("SlimeInput");
  auto* squish = input_go->AddComponent<engine::AudioSource>();
  squish->SetClip(engine::sounds::Get("slime_squelch_loop"));
  squish->SetLoop(true);
  auto* input = input_go->AddComponent<MeshDeformInput>();
  input->maSlime = slime_material;
  input->_audio = squish;

  engine::SwatchTrayDesc buttons;
  buttons.canvas_name = "TextureCanvas";
  for (const SlimeLook& look : looks) buttons.swatches.push_back({"Texture_" + look.name, Color(1, 1, 1, 1), look.texture});
  buttons.size = 76;
  buttons.gap = 22;
  buttons.bottom = 170;
  engine::Ref<MeshDeformInput> target(input);
  buttons.on_pick = [target](int i) {
    if (MeshDeformInput* in = target.get()) in->ChangeTexture(SlimeLooks()[static_cast<size_t>(i)].texture);
  };
  engine::BuildSwatchTray(buttons);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.46f);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xd9f2fb), Color::Hex(0xffe4ef), y / static_cast<float>(h)); });
  // Tray seen from above and in front: a wide rounded slab with a lighter top.
  p.RoundRect(c + Vec2(0, -s * 0.05f), Vec2(s * 0.42f, s * 0.24f), s * 0.1f, Color::Hex(0x8ccbe4));
  p.RoundRect(c + Vec2(0, -s * 0.02f), Vec2(s * 0.41f, s * 0.22f), s * 0.1f, kTray);
  // Soft shadow, then the blob with its shading, a finger dent and glitter.
  p.SoftCircle(c + Vec2(s * 0.02f, -s * 0.05f), s * 0.28f, s * 0.05f, Color(0.25f, 0.45f, 0.6f, 0.25f));
  const Vec2 dent = c + Vec2(s * 0.07f, s * 0.03f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 q(x + 0.5f, y + 0.5f);
      const Vec2 e((q.x - c.x) / (s * 0.33f), (q.y - c.y) / (s * 0.2f));
      const float r = glm::length(e);
      const float cover = std::clamp((1 - r) * s * 0.2f + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Color col = Color::Lerp(Color::Hex(0x9fe3e6), Color::Hex(0xd8fbf7), std::clamp(0.9f - r * 0.6f + e.y * 0.35f, 0.0f, 1.0f));
      const float dd = glm::length((q - dent) / Vec2(s * 0.09f, s * 0.06f));
      if (dd < 1) col = Color::Lerp(col, Color::Hex(0x6cc4cc), 0.45f * (1 - dd) * (1 - dd) * (q.y > dent.y ? 1.0f : 0.4f));
      const float hl = glm::length((q - (c + Vec2(-s * 0.13f, s * 0.09f))) / Vec2(s * 0.1f, s * 0.04f));
      if (hl < 1) col = Color::Lerp(col, Color(1, 1, 1, 1), 0.75f * (1 - hl));
      const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      if (hash % 97 == 0 && r < 0.92f) col = Color::Lerp(col, (hash >> 8) % 2 ? Color::Hex(0xffffff) : Color::Hex(0xc9b3ff), 0.8f);
      p.Blend(x, y, col, cover);
    }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_20, engine::SceneInfo{.index = 20, .name = "Game_20", .display_name = "Slime",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_20
