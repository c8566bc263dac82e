// Soap Cutting (scene 66): a pastel bar of soap slides along a wooden board
// towards a cleaver standing at the board's end; hold a finger anywhere to
// push the blade down through the soap, the slice curls off the blade and
// drops into the tray below. The card picture of the home grid.
//
// Sections: palette and sizes, the soaps, the knife, the scene, the card
// picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/geometry/async_sliceable.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_66/asmr_slicing_controller.hpp"
#include "toys/Game_66/box_checking.hpp"
#include "toys/shatter/shatter_tool_asmr.hpp"
#include "toys/toy_kit/toy_textures.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_66 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Palette and sizes -------------------------------------------------------------

const Color kBackground = Color::Hex(0xf6eef4);
// The soaps: colour and length (mesh units; the bar's height is always 0.2).
struct SoapLook {
  const char* name;
  Color color;
  float length;
};
const SoapLook kSoaps[] = {{"RoseSoap", Color::Hex(0xf7b6c8), 0.5f},
                           {"MintSoap", Color::Hex(0xa8e6cf), 0.46f},
                           {"LavenderSoap", Color::Hex(0xc9b6f2), 0.52f},
                           {"PeachSoap", Color::Hex(0xffcfa8), 0.44f}};
// Mesh units to world units: the bar is 0.2 high in its mesh (the curl's
// "_PointY" runs 0.1 .. -0.1 over it) and 3.6 high in the scene.
constexpr float kSoapScale = 18.0f;
constexpr float kSoapDepth = 0.26f;
constexpr float kKnifeTop = 3.8f;      // tip height with the knife up (0.2 above the soap)
constexpr float kBladeHeight = 4.2f;
constexpr float kBladeDepth = 6.2f;

// ---- The soaps -----------------------------------------------------------------------

GameObject* MakeSoapTemplate(const SoapLook& look) {
  engine::World::TemplateScope scope(engine::World::Current());
  const float world_length = look.length * kSoapScale;
  GameObject* root = GameObject::Create(look.name);
  // The bar's right end starts a little left of the blade.
  root->transform()->SetPosition({-1.6f - world_length * 0.5f, 0, 0});
  GameObject* bar = GameObject::Create("SoapBar", root->transform());
  bar->SetTag("Item");
  bar->transform()->SetLocalPosition({0, 0.1f * kSoapScale, 0});
  bar->transform()->SetLocalScale(Vec3(kSoapScale));
  auto mesh = engine::content::RoundedBox({.size = {look.length, 0.2f, kSoapDepth}, .radius = 0.028f, .segments = 2});
  mesh->name = std::string(look.name) + "Mesh";
  auto mat = engine::materials::Silicone(look.color);
  mat->SetFloat("_Smoothness", 0.32f);
  mat->SetFloat("_Wrap", 0.45f);
  mat->SetColor("_RimColor", Color(1, 1, 1, 0.25f));
  mat->SetFloat("_CurlRadius", 0.035f);
  bar->AddComponent<engine::MeshRenderer>(mesh, mat);
  auto* collider = bar->AddComponent<engine::MeshCollider>();
  collider->mesh = mesh;
  collider->convex = true;
  auto* rb = bar->AddComponent<engine::Rigidbody>();
  rb->SetKinematic(true);
  rb->SetMass(0.4f);
  bar->AddComponent<engine::geometry::AsyncSliceable>();
  auto* mapper = bar->AddComponent<engine::geometry::UvMapper>();
  mapper->uv_scale = {4, 4};
  mapper->cap_color = Color(1.0f, 0.97f, 0.97f, 1);  // the cut face: the same soap, a touch paler
  bar->AddComponent<shatter::ShatterToolASMR>();
  return root;
}

// ---- The knife --------------------------------------------------------------------------

GameObject* BuildKnife() {
  GameObject* knife = GameObject::Create("Knife");
  knife->transform()->SetPosition({0, kKnifeTop, 0});
  // The tip is the knife's first child: the blade's edge, at the knife's origin.
  GameObject::Create("KnifeTip", knife->transform());

  auto steel = engine::materials::Metal(Color::Hex(0xf1f4f8));
  steel->SetFloat("_Metallic", 0.55f);
  steel->SetFloat("_Smoothness", 0.75f);
  GameObject* blade = GameObject::Create("Blade", knife->transform());
  blade->transform()->SetLocalPosition({0, kBladeHeight * 0.5f, 0});
  blade->AddComponent<engine::MeshRenderer>(
      engine::content::RoundedBox({.size = {0.07f, kBladeHeight, kBladeDepth}, .radius = 0.03f, .segments = 2}), steel);
  GameObject* spine = GameObject::Create("Spine", knife->transform());
  spine->transform()->SetLocalPosition({0, kBladeHeight, 0});
  spine->AddComponent<engine::MeshRenderer>(
      engine::content::RoundedBox({.size = {0.16f, 0.22f, kBladeDepth}, .radius = 0.06f, .segments = 2}),
      engine::materials::Metal(Color::Hex(0xb8c0ca)));
  // A grip along the spine on two posts.
  auto wood = engine::materials::Wood(nullptr, Color::Hex(0x9a6444));
  for (float z : {-1.9f, 1.9f}) {
    GameObject* post = GameObject::Create("HandlePost", knife->transform());
    post->transform()->SetLocalPosition({0, kBladeHeight + 0.45f, z});
    post->AddComponent<engine::MeshRenderer>(engine::content::Cylinder({.radius = 0.13f, .height = 0.8f}),
                                             engine::materials::Metal(Color::Hex(0xb8c0ca)));
  }
  GameObject* handle = GameObject::Create("Handle", knife->transform());
  handle->transform()->SetLocalPosition({0, kBladeHeight + 0.95f, 0});
  handle->AddComponent<engine::MeshRenderer>(
      engine::content::RoundedBox({.size = {0.55f, 0.6f, 5.2f}, .radius = 0.26f, .segments = 3}), wood);

  auto* trigger = knife->AddComponent<engine::BoxCollider>();
  trigger->is_trigger = true;
  trigger->center = {0, kBladeHeight * 0.5f, 0};
  trigger->size = {0.08f, kBladeHeight, kBladeDepth};
  knife->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  return knife;
}

// ---- The scene ----------------------------------------------------------------------------

void BuildRoom() {
  const engine::TexturePtr grain = toy_kit::WoodTexture(Color::Hex(0xf3d8b6), Color::Hex(0xdcb287), 66);
  // The board the soap slides on ends at the blade.
  GameObject* board = GameObject::Create("Board");
  board->transform()->SetPosition({-8, -0.35f, 0});
  board->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox({.size = {16, 0.7f, 8}, .radius = 0.12f}),
                                            engine::materials::Wood(grain, Color(1, 1, 1, 1)));
  auto* board_col = board->AddComponent<engine::BoxCollider>();
  board_col->size = {16, 0.7f, 8};
  // The tray the slices drop into, below the board's end.
  GameObject* tray = GameObject::Create("Tray");
  tray->transform()->SetPosition({3.6f, -5.2f, 0});
  auto tray_mat = engine::materials::Plastic(Color::Hex(0xa9dcea));
  tray->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox({.size = {7.5f, 0.5f, 8}, .radius = 0.2f}),
                                           tray_mat);
  tray->AddComponent<engine::BoxCollider>()->size = {7.5f, 0.5f, 8};
  for (float side : {-1.0f, 1.0f}) {
    GameObject* rim = GameObject::Create(side < 0 ? "TrayRimLeft" : "TrayRimRight", tray->transform());
    rim->transform()->SetLocalPosition({side * 3.6f, 0.6f, 0});
    rim->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox({.size = {0.35f, 1.4f, 8}, .radius = 0.15f}),
                                            tray_mat);
    rim->AddComponent<engine::BoxCollider>()->size = {0.35f, 1.4f, 8};
  }
  // Table top under everything.
  GameObject* table = GameObject::Create("Table");
  table->transform()->SetPosition({0, -5.7f, 0});
  table->AddComponent<engine::MeshRenderer>(engine::content::Box({.size = {60, 0.4f, 40}}),
                                            engine::materials::Silicone(Color::Hex(0xe9dcef)));
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xf3e6f2);
  rs.ambient_ground = Color::Hex(0xa89aa8);
  rs.ambient_intensity = 0.95f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 38;
  cam->near_clip = 0.5f;
  cam->far_clip = 120;
  cam->background_color = kBackground;
  const Vec3 eye(13.0f, 11.0f, -25.0f), target(-0.6f, -0.9f, 0);
  cam_go->transform()->SetPosition(eye);
  cam_go->transform()->SetRotation(engine::math::LookRotation(target - eye));

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff4ec);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(-0.35f, -0.8f, 0.45f)));

  BuildRoom();

  GameObject* knife = BuildKnife();
  auto* cut_source = knife->AddComponent<engine::AudioSource>();
  cut_source->SetClip(engine::sounds::Request("soap_cut_loop"));
  cut_source->SetLoop(true);
  GameObject* effect_go = GameObject::Create("KnifeEffects", knife->transform());
  auto* effect_source = effect_go->AddComponent<engine::AudioSource>();

  auto* controller = knife->AddComponent<AsmrSlicingController>();
  controller->audioSource = cut_source;
  controller->audioSourceEffect = effect_source;
  controller->clipEnd = engine::sounds::Request("soap_slice_end");
  controller->_knife = knife->transform();
  controller->speedChange = 0.75f;
  controller->speedMove = 0.9f;
  for (const SoapLook& look : kSoaps) controller->_slicingObject.emplace_back(MakeSoapTemplate(look));

  // The soap has left once it is past the far end of this box.
  GameObject* exit_box = GameObject::Create("ExitBox");
  exit_box->transform()->SetPosition({-2, 1.8f, 0});
  auto* exit_col = exit_box->AddComponent<engine::BoxCollider>();
  exit_col->is_trigger = true;
  exit_col->size = {30, 5, 7};
  exit_box->AddComponent<BoxChecking>();
}

// ---- The card picture -------------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  using Painter = engine::content::PixelPainter;
  constexpr auto Smooth = &Painter::Coverage;
  constexpr auto RoundedRectDistance = &Painter::RoundedRectSdf;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  const Color soap = kSoaps[0].color;
  const Color soap_dark = Color::Lerp(soap, Color::Hex(0x8a3a5a), 0.25f);
  const Vec2 bar_c(w * 0.36f, h * 0.40f), bar_half(s * 0.26f, s * 0.13f);
  const float knife_x = bar_c.x + bar_half.x + s * 0.01f, blade_half = s * 0.045f;
  // The curl: a ring of soap rolling away from the blade.
  const float curl_r = s * 0.075f, curl_w = s * 0.04f;
  const Vec2 curl_c(knife_x + blade_half + curl_r + curl_w * 0.3f, bar_c.y - bar_half.y + curl_r + curl_w * 0.5f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xfde8f0), Color::Hex(0xe7e0fb), p.y / static_cast<float>(h));
      // Board.
      float board = RoundedRectDistance(p, Vec2(w * 0.32f, h * 0.22f), Vec2(s * 0.42f, s * 0.05f), s * 0.02f);
      blend(c, Color::Hex(0xe7c196), Smooth(board));
      // Bar shadow, bar, top face light.
      float sd = RoundedRectDistance(p, bar_c + Vec2(s * 0.015f, -s * 0.02f), bar_half, s * 0.04f);
      blend(c, Color::Hex(0x7a4a6a), 0.18f * std::clamp(1.0f - (sd + s * 0.01f) / (s * 0.05f), 0.0f, 1.0f));
      float bd = RoundedRectDistance(p, bar_c, bar_half, s * 0.04f);
      const float shade = std::clamp((p.y - (bar_c.y - bar_half.y)) / (2 * bar_half.y), 0.0f, 1.0f);
      blend(c, Color::Lerp(soap_dark, soap, 0.4f + 0.6f * shade), Smooth(bd));
      float top = RoundedRectDistance(p, bar_c + Vec2(0, bar_half.y * 0.78f), Vec2(bar_half.x * 0.94f, bar_half.y * 0.16f),
                                      s * 0.02f);
      blend(c, Color::Lerp(soap, Color(1, 1, 1, 1), 0.35f), Smooth(top) * 0.8f);
      // Curl: a thick ring, lighter inside.
      float ring = std::abs(glm::length(p - curl_c) - curl_r) - curl_w * 0.5f;
      bool opening = p.x < curl_c.x && p.y < curl_c.y;  // where the sheet leaves the bar
      if (!opening) {
        const float lit = std::clamp((p.y - curl_c.y) / curl_r * 0.5f + 0.5f, 0.0f, 1.0f);
        blend(c, Color::Lerp(soap_dark, Color::Lerp(soap, Color(1, 1, 1, 1), 0.25f), lit), Smooth(ring));
      }
      // Cleaver: blade down into the soap, spine and the grip on top.
      float blade = RoundedRectDistance(p, Vec2(knife_x, bar_c.y + s * 0.18f), Vec2(blade_half, s * 0.24f), s * 0.01f);
      const float steel = std::clamp((p.x - knife_x) / (2 * blade_half) + 0.5f, 0.0f, 1.0f);
      blend(c, Color::Lerp(Color::Hex(0xb9c3cf), Color::Hex(0xf4f7fa), steel), Smooth(blade));
      float spine = RoundedRectDistance(p, Vec2(knife_x, bar_c.y + s * 0.42f), Vec2(blade_half * 1.25f, s * 0.015f), s * 0.01f);
      blend(c, Color::Hex(0x9aa4b1), Smooth(spine));
      float grip = RoundedRectDistance(p, Vec2(knife_x, bar_c.y + s * 0.49f), Vec2(s * 0.13f, s * 0.035f), s * 0.035f);
      blend(c, Color::Hex(0x9a6444), Smooth(grip));
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------

PL_REGISTER_SCENE(game_66, engine::SceneInfo{.index = 66, .name = "Game_66", .display_name = "Soap Cutting",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_66
