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
#include "toys/Game_20/mesh_deform_input.hpp"
#include "toys/Game_20/slime_looks.hpp"
#include "toys/mesh_deformer/deformer_mesh.hpp"
#include "toys/pop_effect/button_tray.hpp"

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
engine::MeshPtr BlobMesh(int segments, int rings) {
  engine::content::SphereDesc s;
  s.radius = 1.0f;
  s.segments = segments;
  s.rings = rings;
  engine::MeshPtr m = engine::content::Sphere(s);
  m->name = "slime_blob";
  for (size_t i = 0; i < m->positions.size(); ++i) {
    Vec3& p = m->positions[i];
    // Texture coordinates by arc length from the top (a map centred on the crown), so the look keeps
    // its scale over the rounded edge instead of streaking: two tiles across the top.
    const float arc = std::acos(std::clamp(p.y, -1.0f, 1.0f));
    const float ring = std::sqrt(p.x * p.x + p.z * p.z);
    m->uvs[i] = ring > 1e-6f ? Vec2(p.x, p.z) / ring * (arc / 1.5707964f) : Vec2(0);
    const float angle = std::atan2(p.z, p.x);
    const float wobble = 1.0f + 0.035f * std::sin(3 * angle + 0.4f) + 0.02f * std::sin(5 * angle + 1.3f);
    p.x *= wobble;
    p.z *= wobble;
    p.y *= p.y > 0 ? kTop : kBottom;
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

  const std::vector<pop_effect::TrayFace> looks = SlimeLooks();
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
  squish->SetClip(engine::sounds::Request("slime_squelch_loop"));
  squish->SetLoop(true);
  auto* input = input_go->AddComponent<MeshDeformInput>();
  input->maSlime = slime_material;
  input->_audio = squish;

  engine::Ref<MeshDeformInput> target(input);
  const auto buttons = pop_effect::FaceButtons("Texture_", looks, [target](engine::TexturePtr texture) {
    if (MeshDeformInput* c = target.get()) c->ChangeTexture(std::move(texture));
  });
  pop_effect::AddButtonTray(pop_effect::MakeTrayCanvas("TextureCanvas"), "TextureTray", 170, buttons, 76, 22);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.47f);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xfde3ee), Color::Hex(0xfbeff4), y / static_cast<float>(h)); });
  // Distance-like value of an ellipse: < 1 inside.
  auto ellipse = [](Vec2 q, Vec2 centre, Vec2 radii) { return glm::length((q - centre) / radii); };
  const Vec2 dish(s * 0.44f, s * 0.27f), blob(s * 0.33f, s * 0.19f);
  const Vec2 dent = c + Vec2(s * 0.08f, s * 0.04f), dent_r(s * 0.085f, s * 0.05f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 q(x + 0.5f, y + 0.5f);
      Color col(0, 0, 0, 0);
      float cover = 0;
      // The dish: a darker rim ring round a lighter floor, seen from above and in front.
      const float e_dish = ellipse(q, c - Vec2(0, s * 0.015f), dish);
      if (e_dish < 1.02f) {
        cover = std::clamp((1 - e_dish) * dish.y + 0.5f, 0.0f, 1.0f);
        col = e_dish > 0.9f ? Color::Hex(0xb49ce8) : Color::Hex(0xd9c9f5);
        if (e_dish > 0.9f && q.y > c.y) col = Color::Hex(0xc8b4f0);
      }
      if (cover > 0) p.Blend(x, y, col, cover);
      // The blob's soft shadow on the floor, then the blob.
      const float e_shadow = ellipse(q, c + Vec2(s * 0.02f, -s * 0.03f), blob * 1.04f);
      if (e_shadow < 1.2f) p.Blend(x, y, Color(0.35f, 0.25f, 0.5f, 1), 0.25f * std::clamp((1.2f - e_shadow) * 4, 0.0f, 1.0f));
      const float e = ellipse(q, c, blob);
      if (e > 1.01f) continue;
      const float top = std::clamp((q.y - c.y) / blob.y, -1.0f, 1.0f);
      Color b = Color::Lerp(Color::Hex(0x62cbd6), Color::Hex(0xa8ebee), std::clamp(0.55f + 0.4f * top - 0.35f * e * e, 0.0f, 1.0f));
      // Its rounded side: darker towards the rim, most on the near (lower) side.
      const float rim = std::clamp((e - 0.7f) / 0.3f, 0.0f, 1.0f);
      b = Color::Lerp(b, Color::Hex(0x3fa9b8), 0.55f * rim * rim * (top < 0 ? 1.0f : 0.35f));
      // The dent: shaded on its upper side (facing away from the light), lit on its lower lip.
      const float ed = ellipse(q, dent, dent_r);
      if (ed < 1) {
        const float side = (q.y - dent.y) / dent_r.y;
        b = Color::Lerp(b, side > 0 ? Color::Hex(0x3fa9b8) : Color::Hex(0xd4fbfb), 0.85f * (1 - ed) * std::min(1.0f, 1.6f * std::abs(side)));
      }
      // Gloss, then glitter flecks.
      const float hl = ellipse(q, c + Vec2(-s * 0.13f, s * 0.08f), Vec2(s * 0.09f, s * 0.035f));
      if (hl < 1) b = Color::Lerp(b, Color(1, 1, 1, 1), 0.8f * (1 - hl));
      const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      if (hash % 61 == 0 && e < 0.92f) b = Color::Lerp(b, (hash >> 8) % 2 ? Color::Hex(0xffffff) : Color::Hex(0xc9b3ff), 0.85f);
      p.Blend(x, y, b, std::clamp((1 - e) * blob.y + 0.5f, 0.0f, 1.0f));
    }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_20, engine::SceneInfo{.index = 20, .name = "Game_20", .display_name = "Slime",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_20
