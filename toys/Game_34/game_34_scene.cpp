// Light-bulb smash (scene 34): glowing bulbs thrown up from below the left
// and right edges of a dusky room, a glittering burst of glass where one is
// tapped, the smash counter under the overlay's buttons, and the card picture.
//
// Sections: palette and layout, art (background, bulb, shard), templates, the
// scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_server_3d.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_34/light_bulb.hpp"
#include "toys/Game_34/light_bulb_controller.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Game_34 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::MeshPart;
using engine::content::MakeTransform;

// ---- Palette and layout ------------------------------------------------------

constexpr Color kWallTop = Color::Hex(0x1d1b3f);
constexpr Color kWallLow = Color::Hex(0x4a2f5e);
constexpr Color kWarm = Color::Hex(0xffd27a);
// The alpha of 0.22 lets the filament and the glow show through the globe.
constexpr Color kGlass = Color(0.92f, 0.95f, 1.0f, 0.22f);

// Shared by the bulb template and the controller's layerCheck mask. The two must name the same
// layer, or the mask no longer covers the bulbs.
constexpr int kBulbLayer = 8;
// With kFov this fixes what is visible. At z = 0 the view reaches 16 * tan(20°), about 5.8 units,
// above and below the centre; the wall's size is worked out from the same two values.
constexpr float kCameraZ = -16.0f;
constexpr float kFov = 40.0f;
// Launchers sit below the bottom corners and point up, leaning inwards.
constexpr Vec3 kLeftLaunch{-3.1f, -7.2f, 0};
// At y = -7.2 the top of a bulb's glass (0.98 above its origin) is at about -6.2, still under the
// view's lower edge at -5.8, so a bulb is out of sight when it starts. Moving the camera or
// widening the field of view eats into that gap.
constexpr Vec3 kRightLaunch{3.1f, -7.2f, 0};
constexpr float kLaunchLean = 11.0f;  // degrees from vertical

// ---- Art ---------------------------------------------------------------------

/// Dusk-lit wall: a gradient, a soft pool of warm light, blurred lamp bokeh and a dark skirting.
void PaintRoom(engine::content::PixelPainter& p) {
  const int w = p.width(), h = p.height();
  // Lamp radii are written for a 540-pixel-wide picture and scale with the width; positions are
  // fractions of the width and height.
  const float s = w / 540.0f;
  // Row 0 is the bottom. Dividing by h - 1 makes the last row exactly kWallTop, and it needs a
  // height of at least 2.
  p.FillRows([h](int y) { return Color::Lerp(kWallLow, kWallTop, static_cast<float>(y) / (h - 1)); });
  p.Glow({w * 0.5f, h * 0.42f}, w * 0.9f, Color::Hex(0xff9f6e), 0.22f);
  // The fixed seed gives the same lamps on each build. The draws form one sequence, so adding or
  // removing one moves the lamps that follow.
  toy_kit::PaintRng rng{11u};
  auto next = [&rng] { return rng.Next(); };
  const Color bokeh[] = {Color::Hex(0xffc46b), Color::Hex(0xff7fa8), Color::Hex(0x8fb8ff), Color::Hex(0xffe9a8)};
  for (int i = 0; i < 34; ++i) {
    Vec2 c(next() * w, h * (0.18f + 0.8f * next()));
    // A draw of 0.5 gives a radius of 27 pixels at width 540. The glow then reaches 1.6 times
    // that, with a fainter, smaller disc on top.
    float r = (10 + 34 * next()) * s;
    p.Glow(c, r * 1.6f, bokeh[i % 4], 0.10f + 0.12f * next());
    p.SoftCircle(c, r * 0.55f, r * 0.5f, Color(bokeh[i % 4].r, bokeh[i % 4].g, bokeh[i % 4].b, 0.10f));
  }
  // Floor strip and skirting board.
  p.FillBelow([h](int) { return h * 0.09f; }, Color::Hex(0x2b1b33));
  // Painted second so that it covers most of the darker fill, which stays visible only as the band
  // between 0.075 and 0.09 of the height: rows 72 to about 86 at 960.
  p.FillBelow([h](int) { return h * 0.075f; }, Color::Hex(0x3b2540));
}

/// An irregular glass splinter, white with a bright edge, on transparent.
engine::TexturePtr ShardTexture() {
  // The corners run counter-clockwise with y up. Reversing their order would turn the signed
  // distances negative inside the triangle and leave the splinter transparent.
  const Vec2 a(8, 10), b(58, 22), c(22, 60);
  auto edge = [](Vec2 p, Vec2 u, Vec2 v) {  // signed distance to line uv, positive inside (counter-clockwise)
    Vec2 d = glm::normalize(v - u);
    return (p - u).x * -d.y + (p - u).y * d.x;
  };
  return toy_kit::AlphaTexture("GlassShard", 64, 64, [&](int x, int y) {
    Vec2 p(x + 0.5f, y + 0.5f);
    // The smallest of the three distances is the distance to the nearest edge for a point inside,
    // and is negative as soon as the point is outside one edge.
    float inside = std::min({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
    // A one-pixel ramp smooths the outline: alpha is 0 half a pixel outside the edge, 0.5 on it
    // and 1 half a pixel inside.
    float alpha = std::clamp(inside + 0.5f, 0.0f, 1.0f);
    // The rim is 1 at the edge and falls to 0 five pixels in, so 2.5 pixels in gives 0.5. It
    // drives both the whitening and the extra opacity below.
    float rim = std::clamp(1.0f - inside / 5.0f, 0.0f, 1.0f);
    return Color((215 + 40 * rim) / 255.0f, (232 + 23 * rim) / 255.0f, 1.0f, alpha * (0.72f + 0.28f * rim));
  });
}

/// The glass globe: a round bulb narrowing into the neck, open at the bottom where the cap sits.
engine::MeshPtr GlobeMesh() {
  engine::content::LatheDesc d;
  d.segments = 40;
  // Radius and centre height of the round part. Its top is at 0.42 + 0.56 = 0.98.
  const float r = 0.56f, cy = 0.42f;
  // The profile runs from the bottom up. It starts at y = -0.36, the top of the cap's body (centre
  // -0.54, half height 0.18), so glass and cap meet without a gap.
  d.profile.push_back({0.23f, -0.36f});
  d.profile.push_back({0.25f, -0.22f});
  d.profile.push_back({0.31f, -0.08f});
  for (int i = 0; i <= 12; ++i) {
    // The arc goes from -0.85 radians to a quarter turn. Its first point is about (0.37, 0.0),
    // just above and outside the last neck point (0.31, -0.08), so the neck flows into the sphere.
    float a = -0.85f + (1.5707963f + 0.85f) * static_cast<float>(i) / 12.0f;
    // At the last step the cosine of the rounded quarter turn can come out slightly below zero;
    // the clamp keeps the radius from going negative at the pole.
    d.profile.push_back({std::max(0.0f, r * std::cos(a)), cy + r * std::sin(a)});
  }
  d.crease_degrees = 80;
  return engine::content::Lathe(d);
}

/// Screw cap with its threads and the dark contact tip.
engine::MeshPtr CapMesh() {
  std::vector<MeshPart> parts;
  engine::content::CylinderDesc body;
  body.radius = 0.24f;
  body.height = 0.36f;
  body.bevel = 0.02f;
  parts.push_back({engine::content::Cylinder(body), MakeTransform({0, -0.54f, 0})});
  engine::content::TorusDesc thread;
  // The ring's centre line lies just outside the body's 0.24 radius, so a little over half of each
  // tube stands out from the cap. The 6 degree tilt below makes the separate rings look like a
  // screw thread.
  thread.radius = 0.245f;
  thread.tube_radius = 0.028f;
  thread.segments = 36;
  thread.sides = 10;
  for (float y : {-0.44f, -0.54f, -0.64f})
    parts.push_back({engine::content::Torus(thread), MakeTransform({0, y, 0}, {6, 0, 0})});
  engine::content::ConeDesc tip;
  tip.radius = 0.16f;
  tip.top_radius = 0.08f;
  tip.height = 0.12f;
  // The half turn about x points the narrow end down. Only this part passes its own colour; the
  // body and threads keep the part's default.
  parts.push_back({engine::content::Cone(tip), MakeTransform({0, -0.77f, 0}, {180, 0, 0}),
                   Color::Hex(0x2a2a30)});
  return engine::content::Merge(parts, "bulb_cap");
}

/// Two support wires and the coiled filament between their tips.
engine::MeshPtr FilamentMesh() {
  std::vector<MeshPart> parts;
  engine::content::CylinderDesc wire;
  wire.radius = 0.012f;
  wire.height = 0.62f;
  wire.segments = 6;
  // The opposite 8 degree tilts spread the wires towards the top, putting their upper ends at
  // about x = -0.15 and 0.15, y = 0.31, near the ends of the coil.
  parts.push_back({engine::content::Cylinder(wire), MakeTransform({-0.11f, 0.0f, 0}, {0, 0, 8})});
  parts.push_back({engine::content::Cylinder(wire), MakeTransform({0.11f, 0.0f, 0}, {0, 0, -8})});
  engine::content::TorusDesc coil;
  coil.radius = 0.035f;
  coil.tube_radius = 0.012f;
  coil.segments = 12;
  coil.sides = 6;
  // Six separate rings stand in for a spiral. Turned 90 degrees about z, their axes lie along x,
  // and their centres run from -0.1 to 0.1 in steps of 0.04.
  for (int i = 0; i < 6; ++i)
    parts.push_back({engine::content::Torus(coil), MakeTransform({-0.1f + 0.04f * i, 0.33f, 0}, {0, 0, 90})});
  return engine::content::Merge(parts, "bulb_filament");
}

// ---- Templates ---------------------------------------------------------------

GameObject* MakeBulbTemplate() {
  // The scope lives until the function returns, so the root and its children are all created under
  // it. Keep it ahead of the first Create.
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* root = GameObject::Create("LightBulb");
  root->SetLayer(kBulbLayer);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetMass(1.0f);
  rb->SetAngularDrag(0.6f);
  // Upright flight keeps the glow centred in the glass.
  rb->SetConstraints(engine::kFreezeX | engine::kFreezeY | engine::kFreezeZ, 0);
  auto* col = root->AddComponent<engine::SphereCollider>();
  // One sphere for the whole bulb: centred at 0.3 it spans y from -0.32 to 0.92, which takes in
  // most of the globe and the neck but not the screw cap.
  col->radius = 0.62f;
  col->center = {0, 0.3f, 0};
  root->AddComponent<LightBulb>();

  GameObject* glow = GameObject::Create("Glow", root->transform());
  auto* halo = glow->AddComponent<engine::SpriteRenderer>();
  engine::content::RadialGradientDesc rd;
  rd.width = rd.height = 128;
  // Alpha reaches 0 at the outer stop, so the square sprite shows no border. At 2.3 units across,
  // the halo is about twice as wide as the 1.12-unit globe.
  rd.stops = {{0, Color(1, 0.93f, 0.7f, 0.95f)}, {0.25f, Color(1, 0.8f, 0.45f, 0.45f)}, {1, Color(1, 0.6f, 0.3f, 0)}};
  halo->sprite = engine::content::RadialGradient(rd);
  halo->size = {2.3f, 2.3f};
  halo->additive = true;
  halo->sorting_order = 1;
  // The camera looks along +z, so a small positive z puts the halo's plane just behind the bulb's
  // axis, level with the round part of the glass.
  glow->transform()->SetLocalPosition({0, 0.36f, 0.05f});

  GameObject* filament = GameObject::Create("Filament", root->transform());
  // Unlit, so the filament keeps its full brightness in the dim, violet light of the stage.
  filament->AddComponent<engine::MeshRenderer>(FilamentMesh(), engine::materials::Unlit(Color::Hex(0xfff0b0)));
  GameObject* cap = GameObject::Create("Cap", root->transform());
  cap->AddComponent<engine::MeshRenderer>(CapMesh(), engine::materials::Metal(Color::Hex(0xd9d4c8)));
  GameObject* globe = GameObject::Create("Globe", root->transform());
  globe->AddComponent<engine::MeshRenderer>(GlobeMesh(), engine::materials::Glass(kGlass));
  return root;
}

// Settings common to the three burst layers. Each is a one-shot that does not start by itself, and
// world-space simulation leaves flying particles where they are if the object moves.
engine::ParticleSystem* AddBurstLayer(GameObject* go) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->play_on_awake = false;
  ps->looping = false;
  ps->simulation_space = engine::SimulationSpace::World;
  return ps;
}

// The shards sit on the root itself and the other two layers on children, so placing the root
// places the whole burst. Each layer's duration outlasts its last particle: 1.8 s of 2.0 for
// shards, 0.08 + 0.8 s of 1.0 for glitter, 0.22 s of 0.4 for the flash.
GameObject* MakeBurstTemplate() {
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* root = GameObject::Create("ShatterBurst");
  // Splinters of glass tumbling out and falling.
  engine::ParticleSystem* shards = AddBurstLayer(root);
  shards->duration = 2.0f;
  shards->bursts = {{0.0f, 46}};
  shards->shape = engine::ParticleShape::Sphere;
  shards->shape_radius = 0.35f;
  shards->start_speed_min = 2.0f;
  shards->start_speed_max = 6.5f;
  shards->lifetime_min = 1.0f;
  shards->lifetime_max = 1.8f;
  shards->start_size_min = 0.12f;
  shards->start_size_max = 0.34f;
  shards->start_color_a = Color(1, 1, 1, 0.95f);
  shards->start_color_b = Color(0.8f, 0.9f, 1.0f, 0.85f);
  shards->start_rotation_max = 360;
  shards->angular_velocity = 420;
  // Shards fall at slightly more than normal gravity while the glitter below uses 0.3, so the
  // glass drops away and the sparks hang.
  shards->gravity_modifier = 1.1f;
  shards->drag = 0.6f;
  shards->end_color = Color(1, 1, 1, 0);
  shards->end_size_factor = 0.7f;
  shards->texture = ShardTexture();
  shards->blend = engine::ParticleBlend::Alpha;
  // The layers stack by this value: flash 2, shards 3, glitter 4. The bulb's own halo uses 1.
  shards->sorting_order = 3;
  // Glitter: quick bright sparks.
  GameObject* glitter_go = GameObject::Create("Glitter", root->transform());
  engine::ParticleSystem* glitter = AddBurstLayer(glitter_go);
  glitter->duration = 1.0f;
  // A second, smaller puff 0.08 s after the first keeps the sparkle from appearing all in one
  // frame.
  glitter->bursts = {{0.0f, 36}, {0.08f, 14}};
  glitter->shape = engine::ParticleShape::Sphere;
  glitter->shape_radius = 0.4f;
  glitter->start_speed_min = 1.0f;
  glitter->start_speed_max = 4.5f;
  glitter->lifetime_min = 0.3f;
  glitter->lifetime_max = 0.8f;
  glitter->start_size_min = 0.06f;
  glitter->start_size_max = 0.16f;
  glitter->start_color_a = Color(1, 1, 1, 1);
  glitter->start_color_b = kWarm;
  glitter->gravity_modifier = 0.3f;
  glitter->drag = 1.5f;
  glitter->end_size_factor = 0.2f;
  glitter->blend = engine::ParticleBlend::Additive;
  glitter->sorting_order = 4;
  // The filament's last flash.
  GameObject* flash_go = GameObject::Create("Flash", root->transform());
  engine::ParticleSystem* flash = AddBurstLayer(flash_go);
  flash->duration = 0.4f;
  flash->bursts = {{0.0f, 1}};
  flash->shape = engine::ParticleShape::Point;
  // With no speed and a point shape, the single particle stays at the centre and only grows, from
  // 2.4 to 3.6 units over its 0.22 s.
  flash->start_speed_min = flash->start_speed_max = 0;
  flash->lifetime_min = flash->lifetime_max = 0.22f;
  flash->start_size_min = flash->start_size_max = 2.4f;
  flash->start_color_a = flash->start_color_b = Color(1, 0.92f, 0.7f, 0.9f);
  flash->end_size_factor = 1.5f;
  flash->blend = engine::ParticleBlend::Additive;
  flash->sorting_order = 2;
  return root;
}

// ---- The scene ---------------------------------------------------------------

/// A launcher whose forward axis points up, leaning `lean` degrees towards +x (negative: towards -x).
GameObject* MakeLauncher(const char* name, Vec3 at, float lean) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  const float a = lean * engine::kDeg2Rad;
  // For a lean of 11 the forward axis is about (0.19, 0.98, 0). The up hint is -z because forward
  // stays in the xy plane and so can't become parallel to it; the usual +y would be nearly
  // parallel.
  go->transform()->SetRotation(engine::math::LookRotation(Vec3(std::sin(a), std::cos(a), 0), Vec3(0, 0, -1)));
  return go;
}

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kWallTop;
  stage.ambient_sky = Color::Hex(0x9a8cc8);
  stage.ambient_ground = Color::Hex(0x4a3050);
  stage.ambient_intensity = 0.8f;
  stage.camera_position = {0, 0, kCameraZ};
  stage.field_of_view = kFov;
  stage.far_clip = 80;
  stage.sun_direction = {-0.3f, -0.6f, 0.75f};
  stage.sun_color = Color::Hex(0xffeede);
  stage.sun_intensity = 1.0f;
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // The wall fills the view at its depth (with a little margin on wide screens).
  const float wall_z = 10.0f;
  // Half the view height at the wall: the distance is 10 + 16 = 26, and 26 * tan(20°) is about
  // 9.46.
  const float half_h = (wall_z - kCameraZ) * std::tan(kFov * 0.5f * engine::kDeg2Rad);
  // The width uses 0.5625, the 9:16 shape of the 540 by 960 texture, plus a quarter for wider
  // screens; the height gets 4 percent extra. That makes the wall about 13.3 by 19.7 units.
  toy_kit::MakeBackdrop("Room", toy_kit::PaintedTexture("RoomWall", 540, 960, PaintRoom),
                        {half_h * 2 * 0.5625f * 1.25f, half_h * 2 * 1.04f}, {0, 0, wall_z});

  GameObject* left = MakeLauncher("LeftSpawn", kLeftLaunch, kLaunchLean);
  // The lean is negated so that this launcher tips towards -x, mirroring the left one.
  GameObject* right = MakeLauncher("RightSpawn", kRightLaunch, -kLaunchLean);

  GameObject* ctl_go = GameObject::Create("LightBulbController");
  ctl_go->SetActive(false);  // wired before it wakes and starts launching
  auto* source = ctl_go->AddComponent<engine::AudioSource>();
  auto* ctl = ctl_go->AddComponent<LightBulbController>();
  ctl->leftSpawn = left->transform();
  ctl->rightSpawn = right->transform();
  ctl->mainCamera = cam;
  toy_kit::CounterLook look;
  // A faint white pill with cream digits, chosen to read against the dark wall.
  look.pill = Color(1, 1, 1, 0.18f);
  look.ink = Color::Hex(0xfff3d6);
  ctl->numberText = toy_kit::MakeCounterLabel("numberText", look);
  ctl->audioSource = source;
  ctl->audio_Shatter = engine::sounds::Request("bulb_smash");
  ctl->pf_parShatter = MakeBurstTemplate();
  ctl->pf_lightBulb = MakeBulbTemplate();
  ctl->layerCheck = engine::LayerMask({kBulbLayer});
  ctl_go->SetActive(true);
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Four bytes per pixel. The cast comes first so that the product is computed in size_t and not
  // in int. Filling with 255 starts the picture opaque.
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([h](int y) { return Color::Lerp(kWallLow, kWallTop, static_cast<float>(y) / (h - 1)); });
  // Sizes are written for a 256-pixel shorter side: a 512 by 384 card gives s = 1.5 and a bulb
  // radius of 78. Positions use fractions of w and h instead.
  const float s = std::min(w, h) / 256.0f;
  // A whole bulb on the left, glowing.
  const Vec2 bulb(w * 0.36f, h * 0.56f);
  const float r = 52 * s;
  // Later shapes cover earlier ones, so the wide glow comes first, then the glass, the inner
  // light, the wires and the highlight.
  p.Glow(bulb, r * 2.4f, Color::Hex(0xffb45c), 0.55f);
  p.SoftCircle(bulb, r, 1.5f, Color(0.95f, 0.97f, 1.0f, 0.28f));
  p.Glow(bulb + Vec2(0, -r * 0.1f), r * 0.9f, Color::Hex(0xfff2c0), 0.8f);
  p.Line(bulb + Vec2(-r * 0.25f, -r * 0.9f), bulb + Vec2(-r * 0.18f, -r * 0.05f), 2.2f * s, Color::Hex(0xfff3c0));
  p.Line(bulb + Vec2(r * 0.25f, -r * 0.9f), bulb + Vec2(r * 0.18f, -r * 0.05f), 2.2f * s, Color::Hex(0xfff3c0));
  p.Line(bulb + Vec2(-r * 0.18f, -r * 0.05f), bulb + Vec2(r * 0.18f, -r * 0.05f), 3.2f * s, Color::Hex(0xffffff));
  p.Circle(bulb + Vec2(-r * 0.4f, r * 0.38f), r * 0.16f, Color(1, 1, 1, 0.55f));
  const Vec2 cap = bulb + Vec2(0, -r * 1.25f);
  // The size is given as half extents, so the cap reaches from 0.89 r to 1.61 r below the bulb's
  // centre and overlaps the globe's bottom edge at r.
  p.RoundRect(cap, Vec2(r * 0.42f, r * 0.36f), r * 0.08f, Color::Hex(0xc9c2b4));
  for (int i = -1; i <= 1; ++i)
    p.Line(cap + Vec2(-r * 0.44f, i * r * 0.2f), cap + Vec2(r * 0.44f, i * r * 0.2f + r * 0.06f), 2.4f * s,
           Color::Hex(0x8d8679));
  // Its centre is 0.48 r below the cap's and its half height 0.12 r, so its top edge just touches
  // the cap's bottom at 0.36 r.
  p.RoundRect(cap + Vec2(0, -r * 0.48f), Vec2(r * 0.22f, r * 0.12f), r * 0.06f, Color::Hex(0x2a2a30));
  // A burst on the right: flash, splinters and sparks.
  const Vec2 burst(w * 0.72f, h * 0.66f);
  p.Glow(burst, 60 * s, Color::Hex(0xfff0c0), 0.7f);
  // Splinters and sparks share this one fixed sequence, so changing the number of splinters also
  // moves the sparks.
  toy_kit::PaintRng rng{5u};
  auto next = [&rng] { return rng.Next(); };
  for (int i = 0; i < 16; ++i) {
    float a = next() * 6.2831853f, d = (18 + 40 * next()) * s, len = (5 + 8 * next()) * s;
    Vec2 c = burst + Vec2(std::cos(a), std::sin(a)) * d;
    // The splinter's direction is turned 1.2 radians, about 69 degrees, from the line out of the
    // burst's centre, so the pieces look tumbled instead of radiating like spokes.
    Vec2 t(std::cos(a + 1.2f), std::sin(a + 1.2f));
    // The line runs a full len one way and 0.4 len the other. With draws of 0.5 and s = 1 it lies
    // 38 pixels out and is 12.6 pixels long.
    p.Line(c - t * len, c + t * len * 0.4f, 3.0f * s, Color(0.88f, 0.95f, 1.0f, 0.9f));
  }
  for (int i = 0; i < 22; ++i) {
    float a = next() * 6.2831853f, d = (10 + 55 * next()) * s;
    p.Circle(burst + Vec2(std::cos(a), std::sin(a)) * d, (1.2f + 1.5f * next()) * s, Color(1, 0.95f, 0.8f, 1));
  }
  // The floor goes on last so that it cuts off the parts of the glows that spill into the bottom
  // 12 percent.
  p.FillBelow([h](int) { return h * 0.12f; }, Color::Hex(0x2b1b33));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_34, engine::SceneInfo{.index = 34, .name = "Game_34", .display_name = "Bulb Smash",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_34
