// Fidget hand (scene 60): a soft lilac silicone hand, palm to the camera,
// with pop bubbles on its palm and a mint cuff, whose five fingers bend and
// wobble when dragged or flicked, and the card picture of the home grid.
//
// Each finger is a root on its knuckle (still, with the finger's tap
// collider) and a chain of two or three joints that bend sideways; a touch
// on the palm sends a wave through the fingers.
//
// Sections: palette and pieces, the hand, the scene, the card picture,
// registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "toys/Game_60/fidget_finger.hpp"
#include "toys/Game_60/fidget_hand_controller.hpp"
#include "toys/Game_60/hand_flicker.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_60 {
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

using toy_kit::Node;
using toy_kit::Piece;

// Goes on the palm and finger colliders and into the touch mask alike, so the two cannot drift
// apart.
constexpr int kHandLayer = 8;

// ---- Palette and pieces ------------------------------------------------------------------

const Color kBackground = Color::Hex(0xfdeef4);
const Color kSkin = Color::Hex(0xc9b6ff);
const Color kNail = Color::Hex(0xf4efff);
const Color kCuff = Color::Hex(0x7fdcc0);
// One colour for each bubble of the outer ring, used by both the scene and the card picture. The
// sixth, central bubble has its own colour, so index 5 must never reach this array.
const Color kBubbles[] = {Color::Hex(0xff8fb1), Color::Hex(0xffd45e), Color::Hex(0x7cc4ff), Color::Hex(0x8be0a4),
                          Color::Hex(0xffa96b)};

// A capsule from y = 0 to y = length.
MeshPtr Segment(float radius, float length) {
  // The extra 1.2 radii of height, halved by the centring below, carry the capsule past both ends,
  // so neighbouring segments still overlap when a joint bends.
  MeshPtr m = content::Capsule({.radius = radius, .height = length + 2 * radius * 0.6f, .segments = 28, .rings = 6});
  return content::Transformed(*m, content::MakeTransform(Vec3(0, length * 0.5f, 0), Vec3(0), Vec3(1, 1, 0.82f)));
}

// ---- The hand ------------------------------------------------------------------------------

struct FingerDesc {
  const char* name;
  // In the hand's local plane. The four upper knuckles lie below the palm's top edge at y = 0.7,
  // which hides the finger roots inside the palm.
  Vec2 knuckle;
  float splay;   // degrees about z, positive leaning left
  float length;  // knuckle to tip
  float radius;
  // Must be 2 or 3, the chain lengths BuildFinger has shares for.
  int joints;
};

// Nests each joint in the one before, so turning one carries everything beyond it. The collider
// sits on the root, which FidgetFinger does not turn, so the touch area stays put while the finger
// swings.
FidgetFinger* BuildFinger(const FingerDesc& d, Transform* hand, const MaterialPtr& skin, const MaterialPtr& nail) {
  GameObject* root = Node(d.name, hand, Vec3(d.knuckle, 0), Vec3(0, 0, d.splay));
  root->SetLayer(kHandLayer);
  auto* col = root->AddComponent<engine::BoxCollider>();
  // With the centre below, the box runs from 0.2 radius under the knuckle to 0.8 radius past the
  // tip. For the middle finger (length 2.85, radius 0.43) that is about -0.09 to 3.19.
  col->size = Vec3(d.radius * 2.3f, d.length + d.radius, d.radius * 2.2f);
  col->center = Vec3(0, d.length * 0.5f + d.radius * 0.3f, 0);

  // Each set of shares adds up to 1, so the chain ends exactly at the finger's length: 2.85 splits
  // into about 1.14, 0.94 and 0.77.
  const float shares3[3] = {0.4f, 0.33f, 0.27f};
  const float shares2[2] = {0.55f, 0.45f};
  const float* shares = d.joints == 3 ? shares3 : shares2;
  auto* finger = root->AddComponent<FidgetFinger>();
  Transform* parent = root->transform();
  float at = 0;
  for (int j = 0; j < d.joints; ++j) {
    const float len = d.length * shares[j];
    // The offset is local to the parent joint, so it is the previous segment's length and not a
    // running total; the first joint sits on the knuckle at 0.
    GameObject* joint = Node(std::string(d.name) + "_Joint" + std::to_string(j), parent, Vec3(0, at, 0));
    // Tapers by 7 percent of the base radius per joint: factors 1, 0.93 and 0.86.
    const float r = d.radius * (1.0f - 0.07f * static_cast<float>(j));
    Piece("Segment", joint->transform(), Segment(r, len), skin, Vec3(0));
    // Knuckle first: FidgetFinger weights the bend by list position, so three joints take 1/6, 2/6
    // and 3/6 of it.
    finger->joints.emplace_back(joint->transform());
    parent = joint->transform();
    // After the last pass this is the tip's height in the last joint, which is where the nail is
    // hung so that it bends with the tip.
    at = len;
  }
  // The nail on the tip, facing the camera.
  Piece("Nail", parent, content::Sphere({.radius = d.radius * 0.62f, .segments = 24, .rings = 12}), nail,
        Vec3(0, at - d.radius * 0.15f, -d.radius * 0.62f), Vec3(0), Vec3(1, 1.15f, 0.35f));
  return finger;
}

// Everything hangs under one transform, so moving the hand keeps the palm, fingers and cuff
// together. The skin material is shared by the palm, wrist and fingers, and a change to it shows
// on all of them.
HandFlicker* BuildHand(engine::Camera* cam) {
  GameObject* hand = GameObject::Create("FidgetHand");
  hand->transform()->SetPosition(Vec3(0.3f, -0.2f, 0));
  Transform* h = hand->transform();
  MaterialPtr skin = materials::Silicone(kSkin);
  MaterialPtr nail = materials::Plastic(kNail);

  // Palm: a soft rounded slab, wider at the knuckles.
  content::ExtrudeDesc ex;
  ex.outline = content::RoundedRectOutline({3.7f, 3.5f}, 1.1f, 10);
  // The outline's y runs from -1.75 to 1.75, so the width factor goes from 0.94 at the wrist to
  // 1.06 at the knuckles. The box collider below keeps the plain 3.7 width.
  for (Vec2& p : ex.outline) p.x *= 1.0f + 0.06f * (p.y / 1.75f);
  ex.depth = 0.95f;
  ex.edge = content::EdgeStyle::kRound;
  ex.edge_size = 0.4f;
  ex.edge_segments = 6;
  GameObject* palm = Piece("Palm", h, content::Extrude(ex), skin, Vec3(0, -1.05f, 0));
  // On the fingers' layer, so one mask takes in both; the tag sets the palm apart from the finger
  // roots, which get none.
  palm->SetLayer(kHandLayer);
  palm->SetTag("Palm");
  palm->AddComponent<engine::BoxCollider>()->size = Vec3(3.7f, 3.5f, 1.0f);

  // Pop bubbles in a flower on the palm.
  MeshPtr bubble = content::Dome({.radius = 0.34f, .height = 0.22f, .segments = 28, .rings = 6, .axis = content::Axis::kNegZ});
  MeshPtr rim = content::Torus({.radius = 0.35f, .tube_radius = 0.05f, .segments = 28, .sides = 8});
  for (int i = 0; i < 6; ++i) {
    // Five bubbles a fifth of a turn apart, starting a quarter turn round so that bubble 0 is at
    // the top (90 degrees, then 162 and so on). For i = 5 the angle is ignored and the bubble goes
    // in the centre.
    const float a = 6.2831853f * static_cast<float>(i) / 5.0f + 1.5708f;
    const Vec2 at = i == 5 ? Vec2(0) : Vec2(std::cos(a), std::sin(a)) * 0.86f;
    const Color c = i == 5 ? Color::Hex(0xfff3a8) : kBubbles[i];
    // The camera looks from -z, and -0.47 is about half the palm's 0.95 depth, which puts the
    // bubbles on its front face.
    Piece("Bubble_" + std::to_string(i), palm->transform(), bubble, materials::Silicone(c), Vec3(at, -0.47f));
    Piece("BubbleRim_" + std::to_string(i), palm->transform(), rim,
          materials::Silicone(Color::Lerp(c, Color(1, 1, 1, 1), 0.4f)), Vec3(at, -0.47f), Vec3(-90, 0, 0));
  }

  // Cuff at the wrist.
  Piece("Wrist", h, content::RoundedBox({.size = {2.5f, 1.3f, 0.85f}, .radius = 0.4f}), skin, Vec3(0, -3.05f, 0.05f));
  // Wider and deeper than the wrist, whose lower end it swallows. The stripe is larger again by
  // 0.05 in width and depth, so it stands just proud of the cuff instead of sharing its surface.
  Piece("Cuff", h, content::RoundedBox({.size = {2.9f, 1.0f, 1.25f}, .radius = 0.45f}), materials::Silicone(kCuff),
        Vec3(0, -3.75f, 0.05f));
  Piece("CuffStripe", h, content::RoundedBox({.size = {2.95f, 0.16f, 1.3f}, .radius = 0.07f}), materials::Silicone(Color(1, 1, 1, 1)),
        Vec3(0, -3.75f, 0.05f));

  const FingerDesc fingers[5] = {{"Thumb", {-1.72f, -1.25f}, 42, 2.1f, 0.46f, 2},
                                 {"IndexFinger", {-1.22f, 0.42f}, 9, 2.55f, 0.41f, 3},
                                 {"MiddleFinger", {-0.41f, 0.62f}, 2, 2.85f, 0.43f, 3},
                                 {"RingFinger", {0.41f, 0.55f}, -4, 2.6f, 0.41f, 3},
                                 {"LittleFinger", {1.22f, 0.3f}, -11, 2.1f, 0.37f, 3}};
  GameObject* flick_go = GameObject::Create("HandFlicker", h);
  auto* flicker = flick_go->AddComponent<HandFlicker>();
  // The fingers are listed in table order, from the thumb to the little finger.
  for (const FingerDesc& d : fingers) flicker->fingers.emplace_back(BuildFinger(d, h, skin, nail));
  flicker->camera = cam;
  flicker->rangeCheck = 60;
  flicker->layerMask = engine::LayerMask({kHandLayer});
  flicker->flickClip = engine::sounds::Request("finger_flick");
  return flicker;
}

// ---- The scene -------------------------------------------------------------------------------

void BuildScene() {
  engine::Camera* cam = toy_kit::MakeStage({
      .background = kBackground,
      .ambient_sky = Color::Hex(0xeadcf2),
      .ambient_ground = Color::Hex(0xa898b0),
      .ambient_intensity = 0.95f,
      .camera_position = Vec3(0, 0.1f, -23.5f),
      .field_of_view = 32,
      .near_clip = 1,
      .far_clip = 60,
      .sun_direction = glm::normalize(Vec3(0.3f, -0.6f, 0.74f)),
      .sun_color = Color::Hex(0xfff4ee),
      .sun_intensity = 1.05f});

  // At z = 6 the backdrop is 29.5 units from the camera, where a 32 degree view spans about 16.9
  // units. The 24 by 34 plane therefore overfills it and still lies within the far clip of 60.
  GameObject* backdrop = GameObject::Create("Backdrop");
  backdrop->transform()->SetPosition(Vec3(0, 0, 6));
  content::RadialGradientDesc glow;
  glow.stops = {{0, Color::Hex(0xfff8fb)}, {1, Color::Hex(0xf6dcea)}};
  glow.radius = 0.7f;
  backdrop->AddComponent<engine::MeshRenderer>(
      content::Plane({.size = {24, 34}, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
      toy_kit::SolidUnlit(content::RadialGradient(glow)));

  BuildHand(cam);

  GameObject* ctrl = GameObject::Create("FidgetHandController");
  auto* controller = ctrl->AddComponent<FidgetHandController>();
  controller->_rangeCheck = 60;
  controller->_layerCheck = engine::LayerMask({kHandLayer});
  controller->mainCamera = cam;
  controller->audioSource = ctrl->AddComponent<engine::AudioSource>();
}

// ---- The card picture ------------------------------------------------------------------------

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Distance from p to the nearest point of the segment. Clamping t to 0..1 makes the ends round, so
// subtracting a radius gives a capsule. The points a and b must differ, since the squared length
// is a divisor.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Signed distance, negative inside. The length term measures outside the inner corner and the min
// term measures inside it. For the palm's centre, half (1.85, 1.75) and radius 1.1 give q =
// (-0.75, -0.65) and so -1.75, the depth to the nearest edge. The radius must not exceed the
// smaller half.
float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
  Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Works out each pixel on its own, blending layers from back to front: background, wobble lines,
// shadow, skin, nails, bubbles, cuff. The order matters, as each layer hides what it overlaps.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Widening w first keeps the byte count from overflowing int.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h)) / 10.0f;  // one scene unit
  const Vec2 o(w * 0.5f, h * 0.5f - s * 0.2f);
  // The picture has its own finger numbers, close to those in BuildHand but not tied to them, so a
  // change to the hand's shape has to be made in both places.
  struct F {
    Vec2 base, tip;
    float r;
  };
  // The middle finger is caught mid-wobble, bent to the right.
  const F fingers[5] = {{{-1.7f, -1.3f}, {-3.2f, 0.2f}, 0.46f},
                        {{-1.2f, 0.4f}, {-1.6f, 2.9f}, 0.41f},
                        {{-0.4f, 0.6f}, {0.55f, 3.3f}, 0.43f},
                        {{0.4f, 0.5f}, {0.25f, 3.05f}, 0.41f},
                        {{1.2f, 0.3f}, {1.6f, 2.35f}, 0.37f}};
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xffe6f0), Color::Hex(0xeee4ff), p.y / static_cast<float>(h));
      // A scene unit covers 0.95 * s pixels: at 200 by 200, s is 20 and a unit is 19 pixels.
      // Distances are multiplied by s before Cover, which makes its soft edge about one pixel
      // wide.
      const Vec2 q = (p - o) / (s * 0.95f);  // scene units
      // The smallest of the signed distances is the union of palm and fingers, so they fill as one
      // shape without seams.
      auto hand_at = [&](Vec2 v) {
        float d = RoundedRectDistance(v - Vec2(0, -1.05f), Vec2(1.85f, 1.75f), 1.1f);
        for (const F& f : fingers) d = std::min(d, SegmentDistance(v, f.base, f.tip) - f.r);
        return d;
      };
      const float hand = hand_at(q);
      // Sampling at a shifted point moves the silhouette 0.12 right and 0.18 down.
      const float shadow = hand_at(q - Vec2(0.12f, -0.18f));
      const float cuff = RoundedRectDistance(q - Vec2(0, -3.75f), Vec2(1.45f, 0.5f), 0.45f);
      // Wobble lines beside the bent finger.
      for (int k = 0; k < 2; ++k) {
        // Arcs round the middle finger's base with radii 3.2 and 3.55, each 0.08 wide. The
        // fingertip reaches about 3.29, so the skin painted later hides the part of the inner arc
        // beneath it.
        const float arc = std::abs(glm::length(q - Vec2(-0.4f, 0.6f)) - (3.2f + 0.35f * k)) - 0.04f;
        const float ang = std::atan2(q.y - 0.6f, q.x + 0.4f);
        if (ang > 0.9f && ang < 1.25f) blend(c, Color(1, 1, 1, 1), 0.85f * Cover(arc * s));
      }
      // Full strength is 0.18 inside the shifted shape and fades to nothing 0.2 units outside it;
      // at 0.1 units it is 0.09.
      blend(c, Color::Hex(0x6a4f9a), 0.18f * std::clamp(1 - shadow / 0.2f, 0.0f, 1.0f));
      // Lighter towards the upper left: the mix is about 0.89 at the thumb tip (-3.2, 0.2) and
      // 0.23 at (1.85, -1).
      Color skin = Color::Lerp(kSkin, Color::Hex(0xe4d9ff), std::clamp(0.5f - q.x * 0.12f + q.y * 0.05f, 0.0f, 1.0f));
      blend(c, skin, Cover(hand * s));
      for (int i = 0; i < 5; ++i) {
        // Steps 0.32 back from the tip along the finger's own direction, so the nail follows a
        // bent finger too.
        const Vec2 n = fingers[i].tip - glm::normalize(fingers[i].tip - fingers[i].base) * 0.32f;
        blend(c, kNail, Cover((glm::length(q - n) - fingers[i].r * 0.55f) * s));
      }
      for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f + 1.5708f;
        // The same ring as in BuildHand, moved down by the palm's centre; keep the two in step.
        const Vec2 b = (i == 5 ? Vec2(0) : Vec2(std::cos(a), std::sin(a)) * 0.86f) + Vec2(0, -1.05f);
        const Color bc = i == 5 ? Color::Hex(0xfff3a8) : kBubbles[i];
        const float bd = glm::length(q - b) - 0.34f;
        blend(c, bc, Cover(bd * s));
        // A small highlight up and to the left of the bubble's centre.
        blend(c, Color(1, 1, 1, 1), 0.55f * Cover((glm::length(q - b - Vec2(-0.1f, 0.11f)) - 0.09f) * s));
      }
      blend(c, kCuff, Cover(cuff * s));
      // Multiplying the two coverages clips the stripe, 0.16 high as in the scene, to the cuff's
      // rounded outline.
      blend(c, Color(1, 1, 1, 1), Cover((std::abs(q.y + 3.75f) - 0.08f) * s) * Cover(cuff * s));
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration --------------------------------------------------------------------------

PL_REGISTER_SCENE(game_60, engine::SceneInfo{.index = 60, .name = "Game_60", .display_name = "Fidget Hand",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_60
