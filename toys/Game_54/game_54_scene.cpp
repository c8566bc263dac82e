// Balloon pump (scene 54): a hand pump standing on a party-room floor with
// its hose running to a balloon on a nozzle, seen by an orthographic camera;
// the burst effect, the sounds and the card picture.
//
// Sections: layout and palette, art (room, pump, hose), the scene, the card
// picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_54/pump_ballon_controller.hpp"
#include "toys/balloon_art/balloon_pictures.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Game_54 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

// ---- Layout and palette -----------------------------------------------------------

constexpr float kOrthoSize = 8.0f;
// World height of the floor's top. The painted floor, the pump's fixed parts and the start of the
// hose are derived from it and move with it; the handle's two heights and kNozzle are absolute and
// do not.
constexpr float kFloorY = -5.6f;
constexpr float kPumpX = -2.55f;
// The stroke is 1.7 units. The 3.2 long rod hangs below this point, so its lower end travels from
// -2.2 to -3.9 and stays inside the barrel, which spans -5.32 to -1.02.
constexpr Vec3 kHandleUp{kPumpX, 1.0f, 0};
constexpr Vec3 kHandleDown{kPumpX, -0.7f, 0};
constexpr Vec3 kNozzle{1.45f, -2.1f, 0};  // where the balloon's knot sits
constexpr float kBalloonSprite = 9.5f;    // picture width at scale 1
// Scale of the balloon node before any pumping: 9.5 * 0.15 makes the picture 1.425 units wide.
constexpr float kStartScale = 0.15f;

constexpr Color kWallTop = Color::Hex(0xffe6ef);
constexpr Color kWallLow = Color::Hex(0xfff5e4);
constexpr Color kPumpBody = Color::Hex(0x3fa8e8);
constexpr Color kPumpDark = Color::Hex(0x2a3a52);

// ---- Art -----------------------------------------------------------------------

/// Pastel wall with a garland of flags and a wooden floor.
void PaintRoom(PixelPainter& p) {
  const int w = p.width(), h = p.height();
  // Row 0 is the bottom of the picture. Dividing by h - 1 lets the top row reach kWallTop exactly,
  // and needs a picture more than one row high.
  p.FillRows([h](int y) { return Color::Lerp(kWallLow, kWallTop, static_cast<float>(y) / (h - 1)); });
  // Polka dots on the wall.
  for (int y = 0; y < h; y += 48)
    for (int x = (y / 48) % 2 * 24; x < w; x += 48) p.Circle({x + 0.5f, y + 0.5f}, 5, Color(1, 1, 1, 0.55f));
  // Garland: a sagging string with triangular flags.
  const Color flags[] = {Color::Hex(0xff6b81), Color::Hex(0xffc145), Color::Hex(0x5fcf80), Color::Hex(0x4d9dff),
                         Color::Hex(0xa66cff)};
  // Height of the string at column x. In the 540 x 960 picture it hangs at 768 at both sides and
  // at 728 in the middle.
  auto sag = [w, h](float x) { return h * 0.8f - 40 * std::sin(x / w * 3.14159f); };
  for (int x = 0; x < w; ++x) p.Line({x + 0.0f, sag(x)}, {x + 1.0f, sag(x + 1)}, 2.2f, Color::Hex(0x9a8a7a));
  // Each flag has a ninth of the width and leaves a tenth of that free on either side: at 540
  // pixels a slot is 60 wide and the flag 48. The top corners lie on the string and the tip 52
  // pixels below it.
  for (int i = 0; i < 9; ++i) {
    float x0 = w * (i + 0.1f) / 9.0f, x1 = w * (i + 0.9f) / 9.0f, xm = (x0 + x1) * 0.5f;
    float y0 = sag(x0), y1 = sag(x1), ym = sag(xm) - 52;
    // The box handed to Shape must hold the whole triangle. The string slopes between the two top
    // corners, so the higher one sets its upper edge.
    p.Shape(x0, ym, x1, std::max(y0, y1), flags[i % 5], [=](Vec2 q) {
      auto edge = [](Vec2 q, Vec2 a, Vec2 b) {
        Vec2 d = glm::normalize(b - a);
        return (q - a).x * d.y - (q - a).y * d.x;
      };
      // Each value is the signed distance from one side's line, because d has unit length. Inside
      // the triangle the three share a sign, so one of the two maxima below is negative; outside
      // the signs are mixed and both are positive.
      float e1 = edge(q, Vec2(x0, y0), Vec2(x1, y1)), e2 = edge(q, Vec2(x1, y1), Vec2(xm, ym)),
            e3 = edge(q, Vec2(xm, ym), Vec2(x0, y0));
      return std::min(std::max({e1, e2, e3}), std::max({-e1, -e2, -e3}));  // either winding
    });
  }
  // Skirting, then the floor boards below it.
  const float floor_px = (kFloorY + kOrthoSize) / (2 * kOrthoSize) * h;
  // floor_px turns the world height into a row, taking the picture to span the camera's full
  // height: 2.4 / 16 * 960 is row 144. This fill also covers the floor rows, so it has to come
  // before the boards; only the 10 rows above them remain as skirting.
  p.FillBelow([floor_px](int) { return floor_px + 10; }, Color::Hex(0xf7f1ea));
  for (int y = 0; y < static_cast<int>(floor_px); ++y)
    for (int x = 0; x < w; ++x) {
      // Rows of boards are 40 pixels high and each is shifted 37 further than the one below, so
      // the joints do not line up. In the second row the first joint falls at x = 53, where 53 +
      // 37 reaches 90.
      int board = (x + (y / 40) * 37) / 90;
      Color c = board % 2 ? Color::Hex(0xd7a775) : Color::Hex(0xcf9d6a);
      if (y % 40 < 2 || (x + (y / 40) * 37) % 90 < 2) c = Color::Hex(0xb07f52);
      p.Store(x, y, c);
    }
}

/// A tube of `radius` along the cubic Bezier a, b, c, d.
engine::MeshPtr Hose(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float radius) {
  // Built as 41 rings of 12 vertices, 492 in all, joined by 960 triangles. The ends stay open, so
  // they need to be hidden by the parts they meet.
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "pump_hose";
  const int steps = 40, sides = 12;
  auto at = [&](float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  };
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    // The tangent comes from two nearby curve points. At the ends the clamp keeps both within 0 to
    // 1, so the first ring uses t = 0 and 0.01.
    Vec3 p = at(t), tangent = glm::normalize(at(std::min(1.0f, t + 0.01f)) - at(std::max(0.0f, t - 0.01f)));
    // The ring's axes come from the tangent and the z axis. A curve running along z would make
    // this cross product zero and the normalize invalid, so all four control points should share
    // one z, as BuildPump's do.
    Vec3 side = glm::normalize(glm::cross(tangent, Vec3(0, 0, 1)));
    Vec3 up = glm::cross(side, tangent);
    for (int k = 0; k < sides; ++k) {
      float ang = 6.2831853f * k / sides;
      Vec3 n = side * std::cos(ang) + up * std::sin(ang);
      mesh->positions.push_back(p + n * radius);
      mesh->normals.push_back(n);
      mesh->colors.push_back(Color(1, 1, 1, 1));
      mesh->uvs.emplace_back(static_cast<float>(k) / sides, t);
    }
  }
  for (int i = 0; i < steps; ++i)
    for (int k = 0; k < sides; ++k) {
      // i0 and i1 are neighbours on one ring, j0 and j1 the same places on the next. The modulo
      // joins side 11 back to side 0, so no ring repeats its first vertex.
      uint32_t i0 = i * sides + k, i1 = i * sides + (k + 1) % sides, j0 = i0 + sides, j1 = i1 + sides;
      // Wound so that the face normal points out along the vertex normals.
      auto add = [&](uint32_t x, uint32_t y, uint32_t z) {
        Vec3 f = glm::cross(mesh->positions[y] - mesh->positions[x], mesh->positions[z] - mesh->positions[x]);
        if (glm::dot(f, mesh->normals[x]) < 0) std::swap(y, z);
        mesh->indices.insert(mesh->indices.end(), {x, y, z});
      };
      add(i0, j0, i1);
      add(i1, j0, j1);
    }
  return mesh;
}

void BuildPump(GameObject*& handle_out) {
  auto body = engine::materials::Plastic(kPumpBody);
  auto dark = engine::materials::Plastic(kPumpDark);
  auto chrome = engine::materials::Metal(Color::Hex(0xd8dde4));
  // The node stays at y = 0, so its children can use heights from kFloorY as local positions.
  // Raising the node would lift the pump off the painted floor.
  GameObject* pump = toy_kit::Node("Pump", nullptr, {kPumpX, 0, 0});
  engine::content::RoundedBoxDesc foot;
  foot.size = {1.9f, 0.28f, 0.9f};
  foot.radius = 0.1f;
  toy_kit::Piece("Foot", pump->transform(), engine::content::RoundedBox(foot), dark, {0, kFloorY + 0.14f, 0});
  engine::content::CylinderDesc barrel;
  barrel.radius = 0.44f;
  barrel.height = 4.3f;
  barrel.bevel = 0.06f;
  // 0.28 is the height of the foot and 2.15 half that of the barrel, so the barrel stands on the
  // foot. The cap is centred on the barrel's upper end at -1.02.
  toy_kit::Piece("Barrel", pump->transform(), engine::content::Cylinder(barrel), body,
                 {0, kFloorY + 0.28f + 2.15f, 0});
  engine::content::CylinderDesc cap;
  cap.radius = 0.5f;
  cap.height = 0.22f;
  cap.bevel = 0.05f;
  toy_kit::Piece("Cap", pump->transform(), engine::content::Cylinder(cap), dark, {0, kFloorY + 0.28f + 4.3f, 0});
  // Turned to lie along x, the outlet reaches from 0.25 to 0.75 beside the pump's axis. Its inner
  // end is hidden in the barrel of radius 0.44, and the hose starts at its outer end.
  toy_kit::Piece("Outlet", pump->transform(), engine::content::Cylinder({0.13f, 0.5f}), dark,
                 {0.5f, kFloorY + 0.55f, 0}, {0, 0, 90});

  // The handle: a T grip on a rod that slides into the barrel.
  GameObject* handle = toy_kit::Node("Handle", nullptr, kHandleUp);
  engine::content::CylinderDesc rod;
  rod.radius = 0.08f;
  rod.height = 3.2f;
  // Shifted down by half its length, so the rod's top is at the handle's origin. The grip, centred
  // 0.12 higher with radius 0.2, covers that end.
  toy_kit::Piece("Rod", handle->transform(), engine::content::Cylinder(rod), chrome, {0, -1.6f, 0});
  engine::content::CapsuleDesc grip;
  grip.radius = 0.2f;
  grip.height = 2.0f;
  // With the handle down, the underside of the grip is at -0.78 and the top of the cap at -0.91,
  // so a full stroke stops just short of the cap.
  toy_kit::Piece("Grip", handle->transform(), engine::content::Capsule(grip), dark, {0, 0.12f, 0}, {0, 0, 90});
  handle_out = handle;

  // Hose from the outlet along the floor and up to the nozzle.
  const Vec3 a(kPumpX + 0.75f, kFloorY + 0.55f, 0.1f), d = kNozzle + Vec3(0, -0.55f, 0.1f);
  // The second control point draws the hose down toward the floor as it leaves the outlet. The
  // third lies straight below the end point, so the hose enters the nozzle vertically.
  toy_kit::Piece("Hose", nullptr, Hose(a, a + Vec3(1.6f, -0.5f, 0), d + Vec3(0, -2.2f, 0), d, 0.12f), dark, Vec3(0));
  engine::content::ConeDesc nozzle;
  nozzle.radius = 0.17f;
  nozzle.top_radius = 0.08f;
  nozzle.height = 0.5f;
  // The nozzle is 0.5 high and centred 0.3 below the knot: its base meets the end of the hose at
  // 0.55 below, and its tip stops 0.05 under the knot.
  toy_kit::Piece("Nozzle", nullptr, engine::content::Cone(nozzle), chrome, kNozzle + Vec3(0, -0.3f, 0.1f));
}

engine::ParticleSystem* BuildBurst() {
  GameObject* go = toy_kit::Node("BurstEffect", nullptr, kNozzle + Vec3(0, 3.0f, -0.5f));
  engine::ParticleSystem* root =
      balloon_art::AddConfetti(go, Color::Hex(0xff5d6c), Color::Hex(0xffd23f), 45, 1.4f, 8.0f, 8);
  // The second confetti system is a child of the first one's object and differs from it only in
  // its colours. Only the first is returned, so the controller holds no direct reference to this
  // one.
  balloon_art::AddConfetti(toy_kit::Node("Confetti", go->transform()), Color::Hex(0x3fd0d4), Color::Hex(0xa66cff), 45,
                           1.4f, 8.0f, 8);
  return root;
}

// ---- The scene ---------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kWallTop;
  stage.ambient_sky = Color::Hex(0xfff0f4);
  stage.ambient_ground = Color::Hex(0xc9a07a);
  stage.ambient_intensity = 0.85f;
  stage.sun_direction = {0.4f, -0.5f, 0.75f};
  stage.sun_intensity = 1.0f;
  stage.orthographic_size = kOrthoSize;
  // PaintRoom derives its floor row from kOrthoSize, the same constant the camera gets above, so
  // both change together when the view is resized.
  toy_kit::MakeFlatStage(stage, "Room", toy_kit::PaintedTexture("PartyRoom", 540, 960, PaintRoom), 10, 1.3f);

  GameObject* handle = nullptr;
  // Has to run before the controller is wired: it fills in handle, which is null until then and is
  // dereferenced below.
  BuildPump(handle);

  // The balloon grows about its knot, which sits on the nozzle.
  GameObject* balloon = toy_kit::Node("Balloon", nullptr, kNozzle);
  balloon->transform()->SetLocalScale(Vec3(kStartScale));
  GameObject* picture = toy_kit::Node("BalloonPicture", balloon->transform());
  auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
  // The height follows the picture's own pixel proportions, so changing kBalloonSprite resizes the
  // balloon without stretching it.
  sprite->size = {kBalloonSprite, kBalloonSprite * balloon_art::kBalloonPixelsH / balloon_art::kBalloonPixelsW};
  // Puts the knot of the picture on the node's origin. Scaling the parent then leaves the knot on
  // the nozzle while the rest grows away from it.
  sprite->pivot = {0.5f, balloon_art::kKnotFraction};
  sprite->sorting_order = 2;

  GameObject* ctl_go = GameObject::Create("PumpBallonController");
  auto* source = ctl_go->AddComponent<engine::AudioSource>();
  auto* ctl = ctl_go->AddComponent<PumpBallonController>();
  ctl->audioClipBroken = engine::sounds::Request("balloon_burst");
  ctl->audioClipPump = engine::sounds::Request("pump_stroke");
  // The same constant placed the handle in BuildPump, so the handle already rests at posStart. The
  // handle has no parent, which makes these local and world positions alike.
  ctl->posStart = kHandleUp;
  ctl->posEnd = kHandleDown;
  ctl->_handPump = handle->transform();
  ctl->_spriteRenderer = sprite;
  ctl->_ballonTrans = balloon->transform();
  ctl->_parEffect = BuildBurst();
  ctl->audioSource = source;
  ctl->sprites = balloon_art::BalloonPictures(false);
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // The cast comes first so that the product is computed in size_t and not in int. The value 255
  // makes each pixel opaque white before painting.
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  p.FillRows([h](int y) { return Color::Lerp(kWallLow, kWallTop, static_cast<float>(y) / (h - 1)); });
  p.FillBelow([h](int) { return h * 0.16f; }, Color::Hex(0xcf9d6a));
  // One unit of s is a pixel on a 256 pixel card; part sizes are multiples of it, while the main
  // anchors are fractions of w and h.
  const float s = std::min(w, h) / 256.0f;
  // The pump on the left.
  const float px = w * 0.26f, floor_y = h * 0.16f;
  p.RoundRect({px, floor_y + 5 * s}, {30 * s, 6 * s}, 4 * s, kPumpDark);
  // RoundRect takes half sizes: the barrel runs from 8 to 112 units above the floor line, and the
  // cap drawn later, from 109 to 119, hides its upper edge.
  p.RoundRect({px, floor_y + 60 * s}, {15 * s, 52 * s}, 6 * s, kPumpBody);
  p.RoundRect({px - 5 * s, floor_y + 60 * s}, {4 * s, 46 * s}, 3 * s, Color(1, 1, 1, 0.35f));
  p.RoundRect({px, floor_y + 114 * s}, {17 * s, 5 * s}, 3 * s, kPumpDark);
  p.Line({px, floor_y + 118 * s}, {px, floor_y + 150 * s}, 5 * s, Color::Hex(0xc8ccd2));
  p.RoundRect({px, floor_y + 152 * s}, {34 * s, 7 * s}, 7 * s, kPumpDark);
  // Hose to a big balloon on the right.
  const Vec2 knot(w * 0.66f, h * 0.36f);
  // The curve is drawn as 40 short lines, each starting where the last one ended. Its third point
  // is straight below the knot, so the hose arrives from underneath.
  for (int i = 0; i < 40; ++i) {
    float t0 = i / 40.0f, t1 = (i + 1) / 40.0f;
    auto at = [&](float t) {
      Vec2 a(px + 16 * s, floor_y + 10 * s), b(w * 0.55f, floor_y - 4 * s), c(knot.x, floor_y), d = knot;
      float u = 1 - t;
      return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    p.Line(at(t0), at(t1), 6 * s, kPumpDark);
  }
  // Index 4 needs BalloonPictures to return at least five pictures.
  const engine::TexturePtr pic = balloon_art::BalloonPictures(false)[4];
  const float bw = w * 0.54f, bh = bw * pic->height / pic->width;
  // Lower left corner of the balloon, chosen so that the picture's knot lands on the end of the
  // hose.
  const Vec2 lo(knot.x - bw * 0.5f, knot.y - bh * balloon_art::kKnotFraction);
  // The loops are cut to the card, so a balloon reaching past its edge is cropped and no pixel
  // outside is touched.
  for (int y = std::max(0, int(lo.y)); y < std::min(h, int(lo.y + bh)); ++y)
    for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + bw)); ++x) {
      // Picks the nearest source pixel. The loop starts at the rounded-down corner, so x - lo.x
      // can be slightly negative: on a 256 wide card lo.x is 99.84 and x starts at 99. The clamp
      // keeps such a column inside the picture.
      int tx = std::clamp(static_cast<int>((x - lo.x) / bw * pic->width), 0, pic->width - 1);
      int ty = std::clamp(static_cast<int>((y - lo.y) / bh * pic->height), 0, pic->height - 1);
      const unsigned char* c = &pic->rgba[(static_cast<size_t>(ty) * pic->width + tx) * 4];
      // The picture's alpha goes in as the blend amount, so its clear surroundings leave the wall
      // and hose visible.
      p.Blend(x, y, Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1), c[3] / 255.0f);
    }
  // Puffs of air by the nozzle.
  for (int i = 0; i < 3; ++i) p.Circle({knot.x + (18 + 9 * i) * s, knot.y - (4 + 10 * i) * s}, (4 - i) * s, Color(1, 1, 1, 0.9f));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_54, engine::SceneInfo{.index = 54, .name = "Game_54", .display_name = "Balloon Pump",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_54
