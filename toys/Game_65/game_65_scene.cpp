// Shredder (scene 65): a pastel shredding machine with two turning blade
// rollers over a clear bin. An object (a bottle, a can, a toy block or an
// apple) waits in front; touch it, steer it over the machine and let go: it
// drops onto the blades and shatters, and its pieces fall into the bin.
// The card picture of the home grid.
//
// Sections: palette and layout, the objects, the machine, the scene, the
// card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_65/shred_object.hpp"
#include "toys/Game_65/shredding_controller.hpp"
#include "toys/shatter/shatter_tool.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_65 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;

// ---- Palette and layout --------------------------------------------------------------

const Color kBackground = Color::Hex(0xeef3fb);
// The card picture shades its housing with these two colours as well, so a change here recolours
// the machine and its card together.
const Color kHousing = Color::Hex(0x9fd8cb);
const Color kHousingDark = Color::Hex(0x6fb9aa);
// Layer of an object that can still be picked up. The controller's pick mask holds just this
// layer, and letting go moves the object to layer 1, so a dropped object cannot be picked again.
constexpr int kShredLayer = 8;
constexpr float kRollerY = 1.1f;
// Half the width and depth of the opening. The walls, the bin, the shred zone and the blade length
// are all derived from these two, so the machine can be resized here without its parts drifting
// away from each other.
constexpr float kMouthHalfX = 2.2f, kMouthHalfZ = 1.25f;
const Vec3 kStart(0, -0.75f, -3.3f);
const Vec3 kHold(0, 4.2f, -0.3f);

// ---- The objects ----------------------------------------------------------------------

MeshPtr BottleMesh() {
  content::LatheDesc d;
  // Pairs of radius and height, turned around the y axis. The profile starts and ends at radius 0,
  // which closes the bottle at the bottom and the top; the lip is the small step from 0.15 to
  // 0.17.
  d.profile = {{0, 0},      {0.40f, 0},   {0.44f, 0.05f}, {0.44f, 0.95f}, {0.38f, 1.2f}, {0.2f, 1.42f},
               {0.15f, 1.7f}, {0.17f, 1.72f}, {0.17f, 1.85f}, {0, 1.85f}};
  d.segments = 28;
  // The profile runs from 0 to 1.85, so moving it down by 0.92 puts the origin near mid-height.
  // The bottle then tumbles about its middle rather than its base.
  return content::Transformed(*content::Lathe(d), content::MakeTransform({0, -0.92f, 0}));
}

MeshPtr AppleMesh() {
  // Squashed to 0.88 of its height, so the body reaches 0.55 * 0.88 = 0.484 above the origin; the
  // stem and leaf positions below depend on that.
  MeshPtr body = content::Transformed(*content::Sphere({.radius = 0.55f, .segments = 24, .rings = 14}),
                                      content::MakeTransform({0, 0, 0}, {0, 0, 0}, {1, 0.88f, 1}));
  content::SetColor(*body, Color::Hex(0xe8464f));
  MeshPtr stem = content::Cylinder({.radius = 0.04f, .height = 0.3f, .segments = 8});
  content::SetColor(*stem, Color::Hex(0x7a4a2a));
  MeshPtr leaf = content::Transformed(*content::Sphere({.radius = 0.14f, .segments = 10, .rings = 6}),
                                      content::MakeTransform({0.13f, 0.56f, 0}, {0, 0, -30}, {1, 0.25f, 0.55f}));
  content::SetColor(*leaf, Color::Hex(0x6cc06a));
  // The stem is centred at 0.55 and 0.3 long, so its lower end at 0.40 is sunk into the body and
  // no gap shows. All parts become one mesh because the renderer and the collider each take a
  // single one.
  return content::Merge({{body}, {stem, content::MakeTransform({0, 0.55f, 0})}, {leaf}}, "Apple");
}

// One row of the table in MakeObjects. The mesh serves as both the visible shape and the collision
// shape, and the inside colour goes to the UvMapper as its cap colour.
struct ObjectLook {
  const char* name;
  MeshPtr mesh;
  engine::MaterialPtr material;
  Color inside;
  float mass;
};

// Builds an object for SpawnCycle to copy. It is created inside a template scope, so it serves as
// a pattern for Instantiate instead of taking part in the scene itself.
GameObject* MakeObjectTemplate(const ObjectLook& look) {
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* go = GameObject::Create(look.name);
  go->SetLayer(kShredLayer);
  go->transform()->SetEulerAngles({0, 20, 0});
  go->AddComponent<engine::MeshRenderer>(look.mesh, look.material);
  auto* col = go->AddComponent<engine::MeshCollider>();
  col->mesh = look.mesh;
  col->convex = true;
  auto* rb = go->AddComponent<engine::Rigidbody>();
  // Kinematic while it waits and while it is dragged, so gravity does not pull it off the start or
  // holding point. UserInput turns this off on release, and that is what makes the object fall.
  rb->SetKinematic(true);
  rb->SetMass(look.mass);
  rb->SetAngularDrag(0.4f);
  rb->SetContinuous(true);  // small pieces falling fast must not pass through the bin floor
  auto* shred = go->AddComponent<ShredObject>();
  shred->_clipDemolition = engine::sounds::Request("shred_grind");
  auto* mapper = go->AddComponent<engine::geometry::UvMapper>();
  mapper->cap_color = look.inside;
  auto* tool = go->AddComponent<shatter::ShatterTool>();
  tool->speedForce = 1.0f;  // pieces keep the object's fall and spin gently
  return go;
}

std::vector<GameObject*> MakeObjects() {
  auto glass = engine::materials::Glass(Color(0.55f, 0.85f, 0.72f, 0.42f));
  auto can = engine::materials::Metal(Color::Hex(0xf06a8a));
  can->SetFloat("_Smoothness", 0.7f);
  // The apple's colours are set on the parts of its mesh, so its material is white and leaves them
  // as they are.
  auto white = engine::materials::Plastic(Color(1, 1, 1, 1));
  white->SetFloat("_Smoothness", 0.55f);
  // A new row is enough to add an object: the loop below makes a template of it, and the
  // controller draws from the whole list. The last number is the mass.
  const ObjectLook looks[] = {
      {"Bottle", BottleMesh(), glass, Color(0.85f, 1.0f, 0.95f, 1), 0.5f},
      {"Can", content::Cylinder({.radius = 0.4f, .height = 1.25f, .segments = 28, .bevel = 0.06f}), can,
       Color(0.75f, 0.75f, 0.8f, 1), 0.35f},
      {"ToyBlock", content::RoundedBox({.size = {0.95f, 0.95f, 0.95f}, .radius = 0.12f, .segments = 2}),
       engine::materials::Plastic(Color::Hex(0xffc94d)), Color(1.0f, 0.96f, 0.85f, 1), 0.4f},
      {"Apple", AppleMesh(), white, Color::Hex(0xfff1cf), 0.3f},
  };
  std::vector<GameObject*> out;
  for (const ObjectLook& l : looks) out.push_back(MakeObjectTemplate(l));
  return out;
}

// ---- The machine ------------------------------------------------------------------------

void Wall(const char* name, Vec3 at, Vec3 size, engine::MaterialPtr mat, float radius = 0.1f) {
  // A solid box whose collider has the full size of its mesh. The rounding is only visible; the
  // collision shape keeps square corners. The radius has to fit the thinnest side: the bin walls
  // are 0.12 thick, so they pass 0.04 instead of the default 0.1.
  GameObject* w = GameObject::Create(name);
  w->transform()->SetPosition(at);
  w->AddComponent<engine::MeshRenderer>(content::RoundedBox({.size = size, .radius = radius, .segments = 2}),
                                        std::move(mat));
  w->AddComponent<engine::BoxCollider>()->size = size;
}

// Merges a shaft, 11 discs and 66 teeth into one mesh, which both rollers share. It is laid out
// along x because ShredRotate turns a part about its own x axis.
MeshPtr RollerMesh() {
  std::vector<content::MeshPart> parts;
  MeshPtr shaft = content::Cylinder({.radius = 0.16f, .height = 4.4f, .segments = 16});
  content::SetColor(*shaft, Color::Hex(0x8d96a3));
  // Cylinders are made standing along y; the quarter turn about z lays them along x. The discs
  // need the same turn.
  parts.push_back({shaft, content::MakeTransform({0, 0, 0}, {0, 0, 90})});
  MeshPtr disc = content::Cylinder({.radius = 0.44f, .height = 0.13f, .segments = 20, .bevel = 0.03f, .bevel_segments = 2});
  content::SetColor(*disc, Color::Hex(0xe3e8ef));
  MeshPtr tooth = content::Box({.size = {0.13f, 0.16f, 0.12f}});
  content::SetColor(*tooth, Color::Hex(0xcfd6df));
  for (int i = 0; i < 11; ++i) {
    // The discs sit 0.4 apart, from -2.0 to 2.0, which keeps them inside the mouth's half width of
    // 2.2.
    const float x = -2.0f + 0.4f * static_cast<float>(i);
    parts.push_back({disc, content::MakeTransform({x, 0, 0}, {0, 0, 90})});
    for (int k = 0; k < 6; ++k) {
      // Six teeth 60 degrees apart, with each disc turned 25 degrees further than the one before,
      // so the teeth do not line up in rows. For i = 1 and k = 0 the angle is 25 degrees, which
      // puts the tooth at y = 0.43 and z = 0.20.
      const float a = (60.0f * static_cast<float>(k) + 25.0f * static_cast<float>(i)) * engine::kDeg2Rad;
      parts.push_back({tooth, content::MakeTransform({x, std::cos(a) * 0.47f, std::sin(a) * 0.47f},
                                                     {-a * engine::kRad2Deg, 0, 0})});
    }
  }
  return content::Merge(parts, "Roller");
}

void BuildMachine() {
  auto shell = engine::materials::Plastic(kHousing);
  auto shell_dark = engine::materials::Plastic(kHousingDark);
  // The housing spans y from 0.3 to 2.5, so h is 2.2 and its middle cy is 1.4. Wall takes centres
  // and full sizes, hence the two derived values.
  const float top = 2.5f, bottom = 0.3f, h = top - bottom, cy = (top + bottom) * 0.5f;
  // The front stays low so the blades can be watched at work.
  Wall("HousingFront", {0, bottom + 0.45f, -kMouthHalfZ - 0.15f}, {2 * kMouthHalfX + 0.6f, 0.9f, 0.3f}, shell);
  // The back rises 0.8 above the sides: centre 1.8 and height 3.0 give 0.3 to 3.3. Its width of
  // 5.0 also covers the ends of the side walls, whose outer faces are at 2.35 + 0.15 = 2.5.
  Wall("HousingBack", {0, cy + 0.4f, kMouthHalfZ + 0.15f}, {2 * kMouthHalfX + 0.6f, h + 0.8f, 0.3f}, shell);
  Wall("HousingLeft", {-kMouthHalfX - 0.15f, cy, 0}, {0.3f, h, 2 * kMouthHalfZ}, shell_dark);
  Wall("HousingRight", {kMouthHalfX + 0.15f, cy, 0}, {0.3f, h, 2 * kMouthHalfZ}, shell_dark);
  // The clear bin under the blades, its floor and back.
  auto bin_glass = engine::materials::Glass(Color(0.9f, 0.97f, 1.0f, 0.07f));
  // The bin starts where the housing ends, so it spans -1.5 to 0.3 with its middle at -0.6.
  const float bin_bottom = -1.5f, bin_h = bottom - bin_bottom, bin_cy = (bottom + bin_bottom) * 0.5f;
  // The bin walls stand slightly further out than the housing's inner faces: here -1.35 + 0.06 =
  // -1.29 against -1.25. Pieces that fall straight down through the mouth therefore meet no ledge
  // at the joint.
  Wall("BinFront", {0, bin_cy, -kMouthHalfZ - 0.1f}, {2 * kMouthHalfX + 0.4f, bin_h, 0.12f}, bin_glass, 0.04f);
  Wall("BinLeft", {-kMouthHalfX - 0.1f, bin_cy, 0}, {0.12f, bin_h, 2 * kMouthHalfZ}, bin_glass, 0.04f);
  Wall("BinRight", {kMouthHalfX + 0.1f, bin_cy, 0}, {0.12f, bin_h, 2 * kMouthHalfZ}, bin_glass, 0.04f);
  Wall("BinBack", {0, bin_cy, kMouthHalfZ + 0.1f}, {2 * kMouthHalfX + 0.4f, bin_h, 0.12f},
       engine::materials::Plastic(Color::Hex(0x5f7f8f)), 0.04f);
  // Thick, so that small fast pieces cannot pass through it within one step.
  Wall("BinFloor", {0, bin_bottom - 1.25f, 0}, {2 * kMouthHalfX + 0.6f, 2.5f, 2 * kMouthHalfZ + 0.4f}, shell_dark);

  // Two rollers turning towards each other; their blades are the "Tool" triggers.
  const MeshPtr roller = RollerMesh();
  // The rollers lie 0.46 on either side of the middle with a trigger radius of 0.5, so the two
  // triggers overlap by 0.08 and an object cannot slip between them untouched.
  for (int i = 0; i < 2; ++i) {
    GameObject* r = GameObject::Create(i == 0 ? "RollerFront" : "RollerBack");
    // ShredObject compares this tag, and the zone's tag below, to tell blades from zone. Renaming
    // either one stops the shredding.
    r->SetTag("Tool");
    r->transform()->SetPosition({0, kRollerY, i == 0 ? -0.46f : 0.46f});
    r->AddComponent<engine::MeshRenderer>(roller, engine::materials::Metal(Color(1, 1, 1, 1)));
    auto* blades = r->AddComponent<engine::CapsuleCollider>();
    // A trigger reports the contact without holding anything up, so the object and its pieces can
    // sink through the rollers into the bin.
    blades->is_trigger = true;
    blades->radius = 0.5f;
    blades->height = 2 * kMouthHalfX + 0.2f;
    // Axis 0 is x, the direction in which the roller mesh lies.
    blades->direction = 0;
    r->AddComponent<ShredRotate>()->_speed = i == 0 ? 140.0f : -140.0f;
  }
  // The zone over the blades in which a dropped object may be shredded.
  GameObject* zone = GameObject::Create("ShredZone");
  zone->SetTag("Player");
  zone->transform()->SetPosition({0, 1.9f, 0});
  auto* z = zone->AddComponent<engine::BoxCollider>();
  z->is_trigger = true;
  // Spans y from 0.6 to 3.2, while the blade triggers end at 1.1 + 0.5 = 1.6. A falling object is
  // thus inside the zone well before it touches a blade, which ShredObject relies on.
  z->size = {2 * kMouthHalfX, 2.6f, 2 * kMouthHalfZ};
}

// ---- The scene ----------------------------------------------------------------------------

void BuildResetButton(ShreddingController* controller) {
  GameObject* canvas_go = engine::CreateUiObject("ShredCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0);
  canvas_go->AddComponent<engine::Canvas>()->SetScaler(scaler);
  GameObject* go = engine::CreateUiObject("btn_NewObject", canvas_go->transform());
  go->GetComponent<engine::RectTransform>()->Place({1, 0}, {-120, 90}, {180, 76});
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(Color::Hex(0x6fb9aa));
  // Half of the height of 76, which rounds the ends into a pill shape.
  img->SetCornerRadius(38);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(img);
  // The listener holds a Ref rather than the raw pointer, so a press after the controller is gone
  // finds null and does nothing.
  engine::Ref<ShreddingController> target(controller);
  button->on_click().AddListener([target] {
    if (ShreddingController* c = target.get(); c && !c->IsReset) {
      // Set before OnReset, which does not check the flag itself. Further presses during the 5
      // seconds of waiting are ignored, as is a press after a shattering; otherwise two resets
      // would each place an object.
      c->IsReset = true;
      c->OnReset();
    }
  });
  GameObject* label_go = engine::CreateUiObject("Label", go->transform());
  label_go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {180, 76});
  auto* label = label_go->AddComponent<engine::Text>();
  label->SetText("New one");
  label->SetFontSize(30);
  label->SetColor(Color(1, 1, 1, 1));
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The label covers the whole button, so it must let touches through to the image beneath it.
  label->SetRaycastTarget(false);
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xe6eefa);
  rs.ambient_ground = Color::Hex(0x9aa3b0);
  rs.ambient_intensity = 0.95f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 52;
  cam->near_clip = 0.5f;
  cam->far_clip = 80;
  cam->background_color = kBackground;
  // Looks down at about 41 degrees with no turn to the side. UserInput depends on this: it maps
  // pointer x to world x and pointer y to world z, so moving the finger up pushes the object away
  // from the viewer.
  const Vec3 eye(0, 8.6f, -10.4f), target(0, -0.2f, -0.4f);
  cam_go->transform()->SetPosition(eye);
  cam_go->transform()->SetRotation(engine::math::LookRotation(target - eye));

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff6ee);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.3f, -0.85f, 0.45f)));

  GameObject* ground = GameObject::Create("Ground");
  // Two units thick and centred at -2.6, so its top is at -1.6, just below the bin floor's top at
  // -1.5.
  ground->transform()->SetPosition({0, -2.6f, 0});
  ground->AddComponent<engine::MeshRenderer>(content::Box({.size = {40, 2, 40}}),
                                             engine::materials::Silicone(Color::Hex(0xdfe6f1)));
  ground->AddComponent<engine::BoxCollider>()->size = {40, 2, 40};
  ground->AddComponent<ShredGround>();
  // The stand the next object waits on.
  GameObject* stand = GameObject::Create("Stand");
  // With a height of 0.3 its underside rests on the ground at -1.6. It has no collider and needs
  // none, as the waiting object is kinematic.
  stand->transform()->SetPosition({kStart.x, -1.45f, kStart.z});
  stand->AddComponent<engine::MeshRenderer>(content::Cylinder({.radius = 0.85f, .height = 0.3f, .bevel = 0.08f}),
                                            engine::materials::Plastic(Color::Hex(0xf7c6d9)));

  BuildMachine();

  auto point = [](const char* name, Vec3 at) {
    GameObject* p = GameObject::Create(name);
    p->transform()->SetPosition(at);
    return p->transform();
  };
  GameObject* ctrl_go = GameObject::Create("ShreddingController");
  auto* source = ctrl_go->AddComponent<engine::AudioSource>();
  // The fields below have to be filled before Start runs, because Start calls SpawnCycle, which
  // returns at once when the object list or the parent template is missing.
  auto* c = ctrl_go->AddComponent<ShreddingController>();
  c->_audioSource = source;
  c->_mainCamera = cam;
  // The camera is about 12 units from the start point, so the ray reaches the waiting object with
  // room to spare.
  c->_rangeCheck = 60;
  c->_layerCheck = engine::LayerMask({kShredLayer});
  c->speedMove = 1.0f;
  c->pointStart = point("PointStart", kStart);
  c->pointDragDefault = point("PointDragDefault", kHold);
  // Only x and z of the two corners are used. The area is larger than the mouth (3.2 against 2.2
  // in x), so an object can be dropped beside the machine. Nothing shatters then, and the next
  // object comes when the button is pressed.
  c->pointBotLeft = point("PointBotLeft", {-3.2f, kHold.y, -2.7f});
  c->pointTopRight = point("PointTopRight", {3.2f, kHold.y, 2.3f});
  {
    // The empty parent is a template too, copied for each cycle. The braces end the scope here so
    // that the button built later is an ordinary object.
    engine::World::TemplateScope scope(engine::World::Current());
    c->_parentTrans = GameObject::Create("Cycle");
  }
  for (GameObject* t : MakeObjects()) c->shreddingObjs.emplace_back(t);

  BuildResetButton(c);
}

// ---- The card picture -------------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  using Painter = engine::content::PixelPainter;
  constexpr auto Smooth = &Painter::Coverage;
  constexpr auto RoundedRectDistance = &Painter::RoundedRectSdf;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // All sizes below are fractions of the shorter side, so the shapes keep their proportions on a
  // card that is not square, while their centres follow w and h.
  const float s = static_cast<float>(std::min(w, h));
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  // y counts upwards: the bin is centred at 0.24 of the height, the housing at 0.52 and the bottle
  // at 0.8. On a square card the bin ends at 0.37 and the housing starts at 0.38.
  const Vec2 body_c(w * 0.5f, h * 0.52f), body_half(s * 0.34f, s * 0.14f);
  const Vec2 bin_c(w * 0.5f, h * 0.24f), bin_half(s * 0.31f, s * 0.13f);
  // Pieces in the bin and a falling bottle above the blades.
  struct Shard {
    Vec2 at;
    float r;
    Color c;
  };
  const Shard shards[] = {{{0.36f, 0.19f}, 0.05f, Color::Hex(0xf06a8a)}, {{0.47f, 0.17f}, 0.045f, Color::Hex(0xffc94d)},
                          {{0.58f, 0.2f}, 0.05f, Color::Hex(0x8fd9bf)},  {{0.66f, 0.16f}, 0.04f, Color::Hex(0xe8464f)},
                          {{0.42f, 0.27f}, 0.035f, Color::Hex(0xffc94d)}, {{0.53f, 0.26f}, 0.04f, Color::Hex(0xf06a8a)}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples the pixel's centre. Layers are blended from back to front, so the order of the
      // blocks below decides what covers what.
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xdff0ff), Color::Hex(0xf1e6ff), p.y / static_cast<float>(h));
      // Bin: pale glass with the pieces inside.
      float bin = RoundedRectDistance(p, bin_c, bin_half, s * 0.03f);
      blend(c, Color::Hex(0xcfe6f2), Smooth(bin) * 0.8f);
      for (const Shard& sh : shards) {
        Vec2 q = p - Vec2(sh.at.x * w, sh.at.y * h);
        // The larger of two slanted measures gives a hexagon with flat top and bottom, negative
        // inside. It reaches r / 0.9 = 1.11 r sideways and r / 1.1 = 0.91 r up and down.
        float d = std::max(std::abs(q.x) * 0.9f + std::abs(q.y) * 0.6f, std::abs(q.y) * 1.1f) - sh.r * s;
        // Multiplying by the bin's coverage clips a piece at the bin's edge.
        blend(c, sh.c, Smooth(d) * Smooth(bin));
      }
      // Housing with its dark mouth and the blades' teeth.
      float body = RoundedRectDistance(p, body_c, body_half, s * 0.05f);
      // Lighter towards the top: the mix is 0.1 at the lower edge, 0.6 in the middle, and 1.1
      // clamped to 1 at the upper edge.
      blend(c, Color::Lerp(kHousingDark, kHousing, std::clamp((p.y - body_c.y) / body_half.y * 0.5f + 0.6f, 0.0f, 1.0f)),
            Smooth(body));
      float mouth = RoundedRectDistance(p, body_c + Vec2(0, s * 0.02f), Vec2(body_half.x * 0.82f, body_half.y * 0.42f),
                                        s * 0.03f);
      blend(c, Color::Hex(0x46605a), Smooth(mouth));
      // Position within a repeating tooth and gap, from 0 to 1. With s = 256 a period is 12.8
      // pixels, of which the first 55 percent, about 7 pixels, is tooth.
      const float tooth_phase = std::fmod(p.x / (s * 0.05f), 1.0f);
      // The band's half height of 0.035 s is less than the mouth's 0.14 * 0.42 = 0.059 s, so a
      // dark strip stays above and below the teeth.
      if (std::abs(p.y - (body_c.y + s * 0.02f)) < s * 0.035f && tooth_phase < 0.55f)
        blend(c, Color::Hex(0xe3e8ef), Smooth(mouth) * 0.9f);
      // The bottle dropping in.
      float bottle = RoundedRectDistance(p, Vec2(w * 0.5f, h * 0.8f), Vec2(s * 0.07f, s * 0.1f), s * 0.05f);
      float neck = RoundedRectDistance(p, Vec2(w * 0.5f, h * 0.93f), Vec2(s * 0.03f, s * 0.05f), s * 0.015f);
      // Taking the larger coverage joins body and neck into one shape. Blending them one after the
      // other would tint their overlap twice, since the colour is not fully opaque.
      blend(c, Color::Hex(0x8fd9bf), std::max(Smooth(bottle), Smooth(neck)) * 0.9f);
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------

PL_REGISTER_SCENE(game_65, engine::SceneInfo{.index = 65, .name = "Game_65", .display_name = "Shredder",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_65
