// Switch board scene: a chunky mint board on a soft gradient, with four
// panels: three bat-handle toggles under their lamps, three rockers with
// indicator LEDs, two slide switches with LEDs, and three flat pill
// switches. Every switch's root carries its collider on the switch layer,
// which the controller's ray tests. Lamps and LEDs are lit by activating
// their "Glow" object (emissive cap, halo and, for the bigger ones, a point
// light); every switch starts off with its light dark.
//
// Sections: materials and pieces, lights, the four kinds of switch, the board,
// the scene, registration.
#include "toys/Game_10/game_play_1.hpp"
#include "toys/Game_10/switch_board_art.hpp"
#include "toys/Game_10/switch_button.hpp"
#include "toys/Game_10/switch_button_3d.hpp"

#include "platform/content/mesh_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/stage.hpp"

#include <string>

namespace Game_10 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;
namespace materials = engine::materials;

/// Layer of every tap target; the controller's mask holds only this one.
constexpr int kSwitchLayer = 8;
/// The board's front panels lie in this plane; switches stand on it.
constexpr float kFace = -0.05f;

const Color kBoard = Color::Hex(0x8fd3c7);
const Color kPanel = Color::Hex(0xfff8ee);
const Color kChrome = Color::Hex(0xdfe4ec);
const Color kPink = Color::Hex(0xff8fb1);
const Color kYellow = Color::Hex(0xffd35c);
const Color kBlue = Color::Hex(0x7fc3ff);
const Color kCoral = Color::Hex(0xff9e80);
const Color kLilac = Color::Hex(0xb89cff);
const Color kMint = Color::Hex(0x5fd6a8);

// ---- Materials and pieces ---------------------------------------------------------

MaterialPtr Emissive(Color c, float glow) {
  MaterialPtr m = materials::Plastic(c);
  m->SetColor("_Emission", Color(c.r * glow, c.g * glow, c.b * glow, 1));
  return m;
}

// The cap of a dark lamp: its colour washed out towards a cool grey, like unlit glass.
MaterialPtr DarkBulb(Color c) {
  Color d = Color::Lerp(c, Color(0.80f, 0.80f, 0.86f, 1), 0.6f);
  MaterialPtr m = materials::Plastic(Color(d.r * 0.92f, d.g * 0.92f, d.b * 0.92f, 1));
  m->SetFloat("_Smoothness", 0.9f);
  return m;
}

GameObject* Piece(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vec3 pos,
                 Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

GameObject* Node(const std::string& name, Transform* parent, Vec3 pos) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  return go;
}

// Roundings only a few pixels wide (marks, slots, ridges, panel edges) need fewer steps than the default.
MeshPtr RoundedBox(Vec3 size, float radius, int segments = 4) {
  return content::RoundedBox({.size = size, .radius = radius, .segments = segments});
}

// A disc-faced cylinder whose axis points at the camera (-z).
MeshPtr FacingCylinder(float radius, float height, int segments = 32, float bevel = 0.0f) {
  MeshPtr m = content::Cylinder({.radius = radius, .height = height, .segments = segments, .bevel = bevel});
  return content::Transformed(*m, content::MakeTransform(Vec3(0), Vec3(-90, 0, 0)));
}

void AddSwitchCollider(GameObject* root, Vec3 size, Vec3 center) {
  root->SetLayer(kSwitchLayer);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->center = center;
}

// ---- Lights -----------------------------------------------------------------------

struct LampDesc {
  float radius = 0.28f;
  Color color = kYellow;
  bool point_light = true;  // a real light that brightens the board around it
  float light_range = 2.2f;
  float light_intensity = 1.6f;
  float halo = 1.8f;        // halo sprite size
};

// A lamp on the board face at `pos`: chrome bezel, a dark cap, and the inactive "Glow" object
// that lights it. Returns the Glow object (the switch's pointLight).
GameObject* MakeLamp(const std::string& name, Transform* parent, Vec3 pos, const LampDesc& d,
                     const engine::TexturePtr& glow_sprite) {
  GameObject* lamp = Node(name, parent, pos);
  Transform* t = lamp->transform();
  const float r = d.radius;
  Piece("Bezel", t, content::Torus({.radius = r + 0.02f, .tube_radius = r * 0.2f, .segments = 40, .sides = 16}),
       materials::Metal(kChrome), Vec3(0, 0, -0.01f), Vec3(-90, 0, 0));
  MeshPtr cap = content::Dome({.radius = r, .height = r * 0.92f, .segments = 32, .rings = 10, .axis = content::Axis::kNegZ});
  Piece("Bulb", t, cap, DarkBulb(d.color), Vec3(0, 0, -0.01f));

  GameObject* glow = Node("Glow", t, Vec3(0));
  Piece("Lit", glow->transform(), cap, Emissive(Color::Lerp(d.color, Color(1, 1, 1, 1), 0.15f), 0.5f), Vec3(0, 0, -0.012f),
       Vec3(0), Vec3(1.02f));
  GameObject* halo = Node("Halo", glow->transform(), Vec3(0, 0, -r * 0.95f - 0.03f));
  auto* sprite = halo->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = glow_sprite;
  sprite->size = Vec2(d.halo);
  // Blended, not additive: on the cream panels an added glow would only wash out to white.
  sprite->color = Color(d.color.r, d.color.g, d.color.b, 0.75f);
  sprite->sorting_order = 2;
  if (d.point_light) {
    GameObject* bulb_light = Node("PointLight", glow->transform(), Vec3(0, 0, -0.7f));
    auto* light = bulb_light->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = Color::Lerp(d.color, Color(1, 1, 1, 1), 0.25f);
    light->range = d.light_range;
    light->intensity = d.light_intensity;
  }
  glow->SetActive(false);
  return glow;
}

// ---- The four kinds of switch -----------------------------------------------------

SwitchButton3D* AddSwitch(GameObject* root, const char* clip, Transform* moving, ButtonState off, ButtonState on,
                          GameObject* light) {
  auto* sw = root->AddComponent<SwitchButton3D>();
  sw->audioChangeClip = engine::sounds::Request(clip);
  sw->stateOn = on;
  sw->stateOff = off;
  sw->pointLight = light;
  sw->trans = moving;
  // The scene places the moving part in the off pose.
  moving->SetLocalPosition(off.pos);
  moving->SetLocalEulerAngles(off.rot);
  return sw;
}

// Bat-handle toggle on a chrome nut; the lever tips up (on) or down (off). A flip's end sets the
// position but not the angle, which stays at the last pass (5/6 of the way at 60 fps): poses of
// +-45 degrees rest at about +-30.
void MakeToggle(int i, Transform* parent, float x, float y, Color tip, GameObject* lamp) {
  GameObject* root = Node("Toggle_" + std::to_string(i), parent, Vec3(x, y, kFace));
  Transform* t = root->transform();
  Piece("Base", t, RoundedBox({0.78f, 1.05f, 0.1f}, 0.05f, 2), materials::Plastic(Color::Hex(0xf4f1fa)), Vec3(0, 0, -0.05f));
  Piece("Nut", t, FacingCylinder(0.22f, 0.12f, 6), materials::Metal(kChrome), Vec3(0, 0, -0.16f), Vec3(0, 0, 30));
  Piece("Bushing", t, FacingCylinder(0.12f, 0.16f, 28, 0.02f), materials::Metal(kChrome), Vec3(0, 0, -0.28f));
  GameObject* lever = Node("Lever", t, Vec3(0, 0, -0.32f));
  MeshPtr shaft = content::Cone({.radius = 0.075f, .top_radius = 0.05f, .height = 0.62f, .segments = 24});
  Piece("Shaft", lever->transform(), content::Transformed(*shaft, content::MakeTransform(Vec3(0, 0, -0.31f), Vec3(-90, 0, 0))),
       materials::Metal(kChrome), Vec3(0));
  Piece("Tip", lever->transform(), content::Sphere({.radius = 0.155f, .segments = 28, .rings = 14}),
       materials::Plastic(tip), Vec3(0, 0, -0.66f));
  AddSwitch(root, "switch_clack", lever->transform(), {Vec3(0, 0, -0.32f), Vec3(-45, 0, 0)},
            {Vec3(0, 0, -0.32f), Vec3(45, 0, 0)}, lamp);
  AddSwitchCollider(root, {0.95f, 1.3f, 1.0f}, {0, 0, -0.45f});
}

// Chunky rocker in a white housing: "I" on its upper half, "O" on the lower; on presses the top in.
void MakeRocker(int i, Transform* parent, float x, float y, Color body, GameObject* led) {
  GameObject* root = Node("Rocker_" + std::to_string(i), parent, Vec3(x, y, kFace));
  Transform* t = root->transform();
  Piece("Housing", t, RoundedBox({1.05f, 1.38f, 0.16f}, 0.08f, 2), materials::Plastic(Color::Hex(0xf7f5fb)), Vec3(0, 0, -0.08f));
  Piece("Well", t, RoundedBox({0.92f, 1.24f, 0.04f}, 0.02f, 1), materials::Plastic(Color::Hex(0x5d5a78)), Vec3(0, 0, -0.16f));
  GameObject* rocker = Node("Rocker", t, Vec3(0, 0, -0.17f));
  Transform* r = rocker->transform();
  Piece("Body", r, RoundedBox({0.84f, 1.16f, 0.3f}, 0.12f, 2), materials::Plastic(body), Vec3(0, 0, -0.1f));
  MaterialPtr mark = materials::Plastic(Color(1, 1, 1, 1));
  Piece("MarkOn", r, RoundedBox({0.08f, 0.3f, 0.04f}, 0.02f, 1), mark, Vec3(0, 0.3f, -0.25f));
  Piece("MarkOff", r, content::Torus({.radius = 0.11f, .tube_radius = 0.025f, .segments = 28, .sides = 10}), mark,
       Vec3(0, -0.3f, -0.25f), Vec3(-90, 0, 0));
  AddSwitch(root, "switch_toggle", r, {Vec3(0, 0, -0.17f), Vec3(-18, 0, 0)}, {Vec3(0, 0, -0.17f), Vec3(18, 0, 0)}, led);
  AddSwitchCollider(root, {1.05f, 1.38f, 0.6f}, {0, 0, -0.3f});
}

// Slide switch: a chunky knob with grip ridges that glides along a slot, left (off) to right (on).
void MakeSlider(int i, Transform* parent, float x, float y, Color knob_color, GameObject* led) {
  GameObject* root = Node("Slider_" + std::to_string(i), parent, Vec3(x, y, kFace));
  Transform* t = root->transform();
  Piece("Frame", t, RoundedBox({1.72f, 0.6f, 0.1f}, 0.05f, 2), materials::Plastic(Color::Hex(0xf7f5fb)), Vec3(0, 0, -0.05f));
  Piece("Slot", t, RoundedBox({1.5f, 0.2f, 0.04f}, 0.02f, 1), materials::Plastic(Color::Hex(0x5d5a78)), Vec3(0, 0, -0.1f));
  GameObject* knob = Node("Knob", t, Vec3(-0.45f, 0, -0.12f));
  Transform* k = knob->transform();
  Piece("Cap", k, RoundedBox({0.56f, 0.5f, 0.28f}, 0.12f, 2), materials::Plastic(knob_color), Vec3(0, 0, -0.14f));
  MaterialPtr ridge = materials::Plastic(Color::Lerp(knob_color, Color(1, 1, 1, 1), 0.45f));
  for (int r = -1; r <= 1; ++r)
    Piece("Ridge" + std::to_string(r + 1), k, RoundedBox({0.06f, 0.34f, 0.05f}, 0.025f, 1), ridge,
         Vec3(0.12f * r, 0, -0.29f));
  AddSwitch(root, "plastic_click", k, {Vec3(-0.45f, 0, -0.12f), Vec3(0)}, {Vec3(0.45f, 0, -0.12f), Vec3(0)}, led);
  AddSwitchCollider(root, {1.72f, 0.7f, 0.6f}, {0, 0, -0.25f});
}

// Flat pill switch: two pictures on a sprite, swapped by its SwitchButton.
void MakeFlat(int i, Transform* parent, float x, float y, Color accent) {
  GameObject* root = Node("Flat_" + std::to_string(i), parent, Vec3(x, y, kFace - 0.012f));
  auto* sprite = root->AddComponent<engine::SpriteRenderer>();
  sprite->size = Vec2(1.28f, 0.64f);
  auto* sw = root->AddComponent<Tessel::GameAdd::Game_10::SwitchButton>();
  std::string n = "flat_switch_" + std::to_string(i);
  sw->_Sprite_Off = art::FlatSwitchPicture(false, accent, (n + "_off").c_str());
  sw->_Sprite_On = art::FlatSwitchPicture(true, accent, (n + "_on").c_str());
  sw->_sprite = sprite;
  sw->audioClip = engine::sounds::Request("ui_tap");
  sprite->sprite = sw->_Sprite_Off;
  AddSwitchCollider(root, {1.28f, 0.64f, 0.1f}, {0, 0, 0});
}

// ---- The board --------------------------------------------------------------------

struct PanelDesc {
  const char* name;
  float center_y;
  float height;
};

void MakeBoard(Transform* parent) {
  GameObject* board = Node("Board", parent, Vec3(0));
  Transform* b = board->transform();
  Piece("Body", b, RoundedBox({4.9f, 8.3f, 0.5f}, 0.32f), materials::Plastic(kBoard), Vec3(0, -0.45f, 0.25f));
  MaterialPtr panel = materials::Plastic(kPanel);
  panel->SetFloat("_Smoothness", 0.55f);
  const PanelDesc panels[] = {{"PanelToggles", 2.425f, 2.15f},
                              {"PanelRockers", 0.25f, 1.9f},
                              {"PanelSliders", -1.675f, 1.65f},
                              {"PanelFlats", -3.525f, 1.75f}};
  for (const PanelDesc& p : panels)
    Piece(p.name, b, RoundedBox({4.42f, p.height, 0.1f}, 0.05f, 2), panel, Vec3(0, p.center_y, 0));
  MaterialPtr screw = materials::Metal(kChrome);
  MaterialPtr slot = materials::Metal(Color::Hex(0x8d96a8));
  int n = 0;
  for (Vec2 c : {Vec2(-2.28f, 3.55f), Vec2(2.28f, 3.55f), Vec2(-2.28f, -4.45f), Vec2(2.28f, -4.45f)}) {
    GameObject* s = Piece("Screw" + std::to_string(n++), b, FacingCylinder(0.09f, 0.05f, 24, 0.015f), screw,
                         Vec3(c, -0.02f));
    Piece("Slot", s->transform(), RoundedBox({0.13f, 0.025f, 0.02f}, 0.01f, 1), slot, Vec3(0, 0, -0.028f), Vec3(0, 0, 35));
  }
}

// ---- The scene --------------------------------------------------------------------

void BuildScene() {
  const Color sky_top = Color::Hex(0xe6defc), sky_low = Color::Hex(0xffe4d6);
  auto& rs = engine::RenderSettings::Get();
  rs.background = Color::Lerp(sky_low, sky_top, 0.5f);
  rs.ambient_sky = Color::Hex(0xdcd8f0);
  rs.ambient_ground = Color::Hex(0x9c95a8);

  const Vec3 eye(0, 2.55f, -16.0f);
  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  cam_go->transform()->SetPosition(eye);
  cam_go->transform()->SetEulerAngles(Vec3(8, 0, 0));
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34.0f;
  cam->near_clip = 1.0f;
  cam->far_clip = 60.0f;
  cam->background_color = rs.background;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(engine::math::LookRotation(glm::normalize(Vec3(0.22f, -0.8f, 0.56f))));
  auto* sun_light = sun->AddComponent<engine::Light>();
  sun_light->intensity = 1.05f;

  // The board's soft shadow is painted into the backdrop where the camera sees it: a shadow of 5.8 x 9.2 units
  // centred on (0.12, -0.75) just behind the board (z 0.56), seen from the camera, lies on the backdrop scaled
  // about the camera's foot point by the ratio of the two depths.
  const Vec3 backdrop_at(0, -0.3f, 3.0f), shadow_at(0.12f, -0.75f, 0.56f);
  const float k = (backdrop_at.z - eye.z) / (shadow_at.z - eye.z);
  const Vec2 shadow_center = Vec2(eye) + (Vec2(shadow_at) - Vec2(eye)) * k - Vec2(backdrop_at);
  toy_kit::MakeBackdrop("Backdrop", art::Backdrop(sky_low, sky_top, {12, 18}, shadow_center, Vec2(5.8f, 9.2f) * k, 0.35f),
                        {12, 18}, backdrop_at);

  GameObject* root = GameObject::Create("SwitchBoard");
  MakeBoard(root->transform());
  GameObject* switches = Node("Switches", root->transform(), Vec3(0));
  Transform* s = switches->transform();
  const engine::TexturePtr glow = art::GlowSprite();

  const float cols[3] = {-1.45f, 0.0f, 1.45f};
  const Color tips[3] = {kPink, kYellow, kBlue};
  for (int i = 0; i < 3; ++i) {
    GameObject* lamp = MakeLamp("Lamp_" + std::to_string(i), s, Vec3(cols[i], 3.0f, kFace), {.color = tips[i]}, glow);
    MakeToggle(i, s, cols[i], 1.95f, tips[i], lamp);
  }
  const Color rockers[3] = {kCoral, kLilac, kMint};
  for (int i = 0; i < 3; ++i) {
    LampDesc led{.radius = 0.12f, .color = rockers[i], .light_range = 1.3f, .light_intensity = 1.0f, .halo = 0.8f};
    GameObject* lamp = MakeLamp("Led_Rocker_" + std::to_string(i), s, Vec3(cols[i], 0.86f, kFace), led, glow);
    MakeRocker(i, s, cols[i], 0.03f, rockers[i], lamp);
  }
  const float slider_x[2] = {-1.1f, 1.1f};
  const Color knobs[2] = {kPink, kBlue};
  for (int i = 0; i < 2; ++i) {
    LampDesc led{.radius = 0.11f, .color = knobs[i], .point_light = false, .halo = 0.7f};
    GameObject* lamp = MakeLamp("Led_Slider_" + std::to_string(i), s, Vec3(slider_x[i] + 0.62f, -1.15f, kFace), led, glow);
    MakeSlider(i, s, slider_x[i], -1.85f, knobs[i], lamp);
  }
  const Color flats[3] = {kMint, kPink, kBlue};
  for (int i = 0; i < 3; ++i) MakeFlat(i, s, cols[i], -3.525f, flats[i]);

  GameObject* ctrl = GameObject::Create("GamePlay");
  auto* play = ctrl->AddComponent<Tessel::GameAdd::Game_10::GamePlay_1>();
  play->m_Distance_Check = 40.0f;
  play->m_layerCheck = 1u << kSwitchLayer;
}

}  // namespace
}  // namespace Game_10

// ---- Registration -----------------------------------------------------------------

PL_REGISTER_SCENE(game_10, engine::SceneInfo{.index = 10, .name = "Game_10", .display_name = "Switch Board",
                                             .build = &Game_10::BuildScene, .picture = &Game_10::art::PaintCard});
