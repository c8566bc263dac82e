// Flower Petals (scene 28): a daisy on a tall stem above a grassy bank; its
// twelve petals can be pulled off one by one and flutter down onto the grass.
// Also the card picture of the home grid.
//
// Sections: palette, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_28/flower_game.hpp"
#include "toys/Game_28/petal_script.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_28 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kSky = Color::Hex(0xd6ecff);
const Color kInk = Color::Hex(0x3d6b4f);
constexpr int kPetalLayer = 10;
constexpr int kPetals = 12;
const Vec3 kHead(0, 1.9f, 2.5f);
constexpr float kPetalLength = 1.15f, kPetalWidth = 0.42f;

// ---- The scene ------------------------------------------------------------------

engine::MeshPtr Ellipsoid(Vec3 size) {
  engine::content::SphereDesc d;
  // Radius 0.5 makes a sphere one unit across, so scaling by size gives exactly the full width,
  // height and depth asked for.
  d.radius = 0.5f;
  d.segments = 24;
  d.rings = 12;
  return engine::content::Transformed(*engine::content::Sphere(d), engine::content::MakeTransform(Vec3(0), Vec3(0), size));
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kSky;
  rs.ambient_sky = Color::Hex(0xeef7ff);
  rs.ambient_ground = Color::Hex(0x8fbf7a);
  rs.ambient_intensity = 0.9f;
  engine::Physics::IgnoreLayerCollision(kPetalLayer, kPetalLayer);  // petals overlap at the heart

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 38;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kSky;
  cam_go->transform()->SetPosition({0, 2.2f, -13});
  cam_go->transform()->SetEulerAngles({6, 0, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->color = Color::Hex(0xfff7e8);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.35f, -0.6f, 0.72f)));

  // The grassy bank the petals land on.
  GameObject* ground = GameObject::Create("Ground");
  engine::content::RoundedBoxDesc gd;
  gd.size = {18, 1, 10};
  gd.radius = 0.4f;
  ground->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(gd),
                                             engine::materials::Silicone(Color::Hex(0x8fd17e)));
  ground->AddComponent<engine::BoxCollider>()->size = gd.size;
  // The box is 1 high and centred at -4.6, which puts the surface the petals land on at y = -4.1.
  ground->transform()->SetPosition({0, -4.6f, 3.5f});

  // Stem and leaves (no colliders: petals fall past them).
  engine::content::CylinderDesc sd;
  sd.radius = 0.09f;
  sd.height = 6.0f;
  GameObject* stem = GameObject::Create("Stem");
  stem->AddComponent<engine::MeshRenderer>(engine::content::Cylinder(sd), engine::materials::Silicone(Color::Hex(0x5caa5a)));
  // Centre at 1.9 - 3.0 = -1.1 with a height of 6, so the stem reaches from the ground surface at
  // -4.1 up to the flower head at 1.9. Changing kHead.y or the ground height means changing the
  // stem height too. The extra 0.15 in z puts it behind the petals as seen from the camera.
  stem->transform()->SetPosition({0, kHead.y - 3.0f, kHead.z + 0.15f});
  // The side runs over -1 and 1 and mirrors position and tilt: the left leaf sits at x = -0.5, y =
  // -2.0 with +50 degrees, the right one at x = 0.5, y = -1.5 with -50.
  for (int side = -1; side <= 1; side += 2) {
    GameObject* leaf = GameObject::Create(side < 0 ? "LeafLeft" : "LeafRight");
    leaf->AddComponent<engine::MeshRenderer>(Ellipsoid({0.45f, 1.5f, 0.12f}),
                                             engine::materials::Silicone(Color::Hex(0x6cbf63)));
    leaf->transform()->SetPosition({side * 0.5f, -2.0f + (side > 0 ? 0.5f : 0), kHead.z + 0.15f});
    leaf->transform()->SetEulerAngles({0, 0, side * -50.0f});
  }

  GameObject* flower = GameObject::Create("Flower");
  // Inactive while it is being built: FlowerGame::Start collects the petals from the children, so
  // they have to exist, and the fields have to be set, before the flower is switched on at the
  // end.
  flower->SetActive(false);
  auto* source = flower->AddComponent<engine::AudioSource>();
  auto* game = flower->AddComponent<FlowerGame>();
  game->rangeCheck = 40;
  // The field takes a mask built from the layer number, not the number 10 itself. The press ray is
  // thereby limited to petals and passes over the ground.
  game->layerCheck = engine::LayerMask({kPetalLayer});
  game->audioClip = engine::sounds::Request("petal_pluck");
  game->mainCamera = cam;
  game->audioSource = source;
  // The script sits on the ground because it is the ground's contacts that trigger the return of
  // the petals; without this reference plucked petals would stay on the grass.
  ground->AddComponent<GroungMgr>()->flowerGame = game;

  GameObject* heart = GameObject::Create("FlowerHeart");
  heart->AddComponent<engine::MeshRenderer>(Ellipsoid({0.95f, 0.95f, 0.45f}),
                                            engine::materials::Silicone(Color::Hex(0xffc83d)));
  // Moved 0.12 towards the camera, so the heart, 0.475 in radius, hides the inner ends of the
  // petals, which begin 0.2 from the centre.
  heart->transform()->SetPosition(kHead + Vec3(0, 0, -0.12f));

  const engine::MeshPtr petal_mesh = Ellipsoid({kPetalWidth, kPetalLength, 0.09f});
  const Color tints[] = {Color::Hex(0xfff7fb), Color::Hex(0xffe3ef)};
  for (int k = 0; k < kPetals; ++k) {
    const float angle = 360.0f * k / kPetals;
    const float rad = angle * 3.14159265f / 180;
    GameObject* petal = GameObject::Create("Petal_" + std::to_string(k), flower->transform());
    petal->SetLayer(kPetalLayer);
    petal->AddComponent<engine::MeshRenderer>(petal_mesh, engine::materials::Silicone(tints[k % 2]));
    // Petal centres lie on a ring of radius 1.15 / 2 + 0.2 = 0.775. For k = 3 the angle is 90
    // degrees: the centre goes to the left of the heart, and the same turn about z points the
    // petal's long side outwards. Odd petals lie about 0.016 further back, so that overlapping
    // neighbours do not share one plane.
    petal->transform()->SetPosition(kHead + Vec3(-std::sin(rad), std::cos(rad), 0.02f * (k % 2)) * (kPetalLength * 0.5f + 0.2f));
    petal->transform()->SetEulerAngles({0, 0, angle});
    auto* col = petal->AddComponent<engine::BoxCollider>();
    // The box is 1.035 long against 1.15 for the mesh, leaving out the thin tips of the ellipsoid.
    col->size = {kPetalWidth, kPetalLength * 0.9f, 0.12f};
    col->friction = 0.8f;
    auto* body = petal->AddComponent<engine::Rigidbody>();
    body->SetMass(0.05f);
    body->SetDrag(2.5f);  // flutters down rather than drops
    body->SetAngularDrag(1.5f);
    // Held in place without gravity until FlowerGame::Update takes hold of the petal; a dynamic
    // body would drop off at once. PetalScript::OnReset restores these same two settings, so keep
    // both places in step.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    // Its Start records the pose to return to, so position and rotation must be final before the
    // flower is activated.
    petal->AddComponent<PetalScript>();
  }

  toy_kit::CounterLook look;
  look.ink = kInk;
  look.caption = "Petals";
  game->textAll = toy_kit::MakeCounterLabel("PluckedNumber", look);
  flower->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Four bytes per pixel. Converting w to size_t first makes the whole product size_t, so it
  // cannot overflow int.
  rgba.assign(size_t(w) * h * 4, 255);
  engine::content::PixelPainter p(w, h, rgba);
  // Row 0 is the bottom of the picture: green there, blending into sky blue, which is reached at
  // 60 percent of the height and held above by the min.
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xc4e6b8), Color::Hex(0xdcefff), std::min(1.0f, y / (h * 0.6f))); });
  const float s = float(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.58f);
  p.Line({c.x, 0}, c, s * 0.03f, Color::Hex(0x5caa5a));
  p.RoundRect({c.x + s * 0.1f, h * 0.22f}, {s * 0.05f, s * 0.13f}, s * 0.05f, Color::Hex(0x6cbf63), -50);
  for (int k = 0; k < kPetals; ++k) {
    // These gaps are at 60 and 210 degrees, upper left and lower right of the heart.
    if (k == 2 || k == 7) continue;  // two already plucked
    const float a = 6.2831853f * k / kPetals;
    const Vec2 d(-std::sin(a), std::cos(a));
    // A faint shadow, shifted slightly right and down, goes under each petal and so darkens the
    // neighbour painted before it. The angle a is in radians for sin and cos, while RoundRect
    // takes degrees, hence the factor 57.29578.
    p.RoundRect(c + d * s * 0.17f + Vec2(s * 0.005f, -s * 0.01f), {s * 0.055f, s * 0.14f}, s * 0.055f,
                Color(0.3f, 0.2f, 0.3f, 0.15f), a * 57.29578f);
    p.RoundRect(c + d * s * 0.17f, {s * 0.055f, s * 0.14f}, s * 0.055f, k % 2 ? Color::Hex(0xffe3ef) : Color(1, 1, 1, 1),
                a * 57.29578f);
  }
  // Painted after the petals to cover their inner ends, which start 0.17 - 0.14 = 0.03 of s from
  // the centre, well inside the radius of 0.1.
  p.Circle(c, s * 0.1f, Color::Hex(0xffc83d));
  p.Circle(c + Vec2(-s * 0.03f, s * 0.03f), s * 0.03f, Color(1, 1, 1, 0.45f));
  // Plucked petals lying in the grass.
  p.RoundRect({w * 0.25f, h * 0.1f}, {s * 0.05f, s * 0.13f}, s * 0.05f, Color(1, 1, 1, 1), 75);
  // The colours match the gaps in the flower: the even petal 2 is white, the odd petal 7 is pink.
  p.RoundRect({w * 0.72f, h * 0.13f}, {s * 0.05f, s * 0.13f}, s * 0.05f, Color::Hex(0xffe3ef), -60);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_28, engine::SceneInfo{.index = 28, .name = "Game_28", .display_name = "Flower Petals",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_28
